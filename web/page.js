// The page: checks what the game needs, fetches the files its build's manifest names (with
// the bytes shown), then runs the game's scripts; explains every failure in words; and
// brings a new version in at the next start, or at once on a tap; offers the player's
// progress as a file to carry to another device, and takes one in.
(function () {
  'use strict';
  var build = JSON.parse(document.getElementById('build').textContent);
  var statusLine = document.getElementById('status');
  var progress = document.getElementById('progress');
  var notice = document.getElementById('notice');
  var updateButton = document.getElementById('update');
  var canvas = document.getElementById('canvas');
  var problemShown = false, gameRunning = false;
  document.documentElement.dataset.build = build.build;

  // A failure the player can do something about: what happened, and what to do.
  function showProblem(what, advice) {
    if (problemShown) return;
    problemShown = true;
    progress.hidden = true;
    canvas.style.visibility = 'hidden';
    statusLine.className = 'problem';
    statusLine.textContent = what + (advice ? '\n\n' + advice : '');
    console.warn('Dropshaft cannot start: ' + what);
  }

  var RELOAD = 'Reload the page to try again.';
  var problems = {
    webgl: ['Dropshaft cannot start: this browser gives it no WebGL 2, which it draws with.',
            'Turn on hardware acceleration (or graphics acceleration) in the browser\'s settings, or open this page in an up-to-date browser.'],
    offline: ['Dropshaft cannot start: its files could not be downloaded.', 'Check the connection, then reload the page.'],
    missing: ['Dropshaft cannot start: the site is missing some of its files (it may be being updated).', 'Reload the page in a minute.'],
    mixed: ['Dropshaft cannot start: its files did not arrive whole (a download cut short, or two versions mixed).', RELOAD],
    broken: ['Dropshaft stopped while starting.', RELOAD]
  };
  function fail(kind, detail) {
    if (detail) console.warn(detail);
    showProblem(problems[kind][0], problems[kind][1]);
  }

  // The bytes of the game's files loaded so far, of all of them: the one place the loading
  // display is fed.
  function showProgress(loaded, total) {
    if (problemShown || !(total > 0)) return;
    progress.hidden = false;
    progress.value = Math.min(loaded / total, 1);
    var bytes = Math.round(loaded / 1024) + ' KB of ' + Math.round(total / 1024) + ' KB';
    progress.setAttribute('aria-valuetext', bytes);
    statusLine.textContent = 'Loading… ' + bytes;
  }

  // A one-line note over the game (it plays on).
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  // ---- carrying progress: the links under the canvas (boot.js does the storing)

  var carry = document.getElementById('carry');
  var carryLine = document.getElementById('carry-line');
  var importFile = document.getElementById('import-file');
  var CHOSEN_BYTES = 1024 * 1024;  // more than any progress file: a larger one is refused by its size
  var IMPORTED = 'dropshaft-imported';

  // Shown by the playing tab once the game runs; hidden when another tab takes the game.
  function showCarry(on) {
    var shown = on && !problemShown;
    carry.hidden = !shown;
    document.body.classList.toggle('carrying', shown);
    if (!shown) say('');
  }

  // One line about the last export or import, until the next (a tap puts it away).
  function say(text) {
    carryLine.textContent = text;
    carryLine.hidden = !text;
  }
  carryLine.addEventListener('click', function () { say(''); });

  function fileName(date) {
    return 'dropshaft-progress-' + String(date).slice(0, 10) + '.dropshaft';
  }

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // A phone's share sheet where the browser offers one for files (to save it, or send it to
  // the other device at once); a download everywhere else, or when sharing fails.
  function offer(bytes, name) {
    var blob = new Blob([bytes], { type: 'application/octet-stream' });
    var file = typeof File === 'function' ? new File([blob], name, { type: blob.type }) : null;
    var phone = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    if (file && phone && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: 'Dropshaft progress' }).catch(function (e) {
        if (e && e.name !== 'AbortError') download(blob, name);
      });
      return;
    }
    download(blob, name);
  }

  document.getElementById('export').addEventListener('click', function () {
    say('');
    var made = Module.exportProgress();
    if (made.failed) { say('Progress not exported: ' + made.failed); return; }
    offer(made.bytes, fileName(made.date));
  });

  document.getElementById('import').addEventListener('click', function () {
    say('');
    importFile.value = '';
    importFile.click();
  });

  importFile.addEventListener('change', function () {
    var chosen = importFile.files && importFile.files[0];
    if (!chosen) return;
    var name = '\u201c' + chosen.name + '\u201d';
    chosen.slice(0, CHOSEN_BYTES).arrayBuffer().then(function (buffer) {
      Module.importProgress(new Uint8Array(buffer), function (result) {
        if (result.refused) {
          say(name + ' was not imported: ' + result.refused.replace(/\.?$/, '.') + ' Nothing was changed.');
        } else if (result.failed) {
          say(name + ' was not imported: ' + result.failed.replace(/\.?$/, '.') +
              ' Nothing was changed; reload the page to play on with progress saved.');
        } else {
          try { sessionStorage.setItem(IMPORTED, result.imported); } catch (e) { /* no line after the reload, then */ }
          location.reload();
        }
      });
    }, function (e) {
      say(name + ' could not be read (' + e + '). Nothing was changed.');
    });
  });

  // After an import's reload: what the game now plays.
  function sayImported() {
    var date = null;
    try {
      date = sessionStorage.getItem(IMPORTED);
      sessionStorage.removeItem(IMPORTED);
    } catch (e) { /* no session storage: nothing to say */ }
    if (date) say('Progress of ' + date + ' imported; what was here before is kept aside.');
  }

  var Module = window.Module = {
    canvas: canvas,
    showNotice: showNotice,
    showCarry: function (on) {
      showCarry(on);
      if (on) sayImported();
    },
    showProgress: showProgress,
    setStatus: function (text) {
      if (problemShown) return;
      // The runtime's own progress texts stay off: the page shows its own.
      if (/^(Downloading data|Running\.\.\.)/.test(text)) return;
      if (/^Dropshaft cannot start: /.test(text)) { showProblem(text, RELOAD); return; }
      statusLine.textContent = text;
    },
    print: function (line) { console.log(line); },
    // The game's log: information lines, and warnings marked as such.
    printErr: function (line) { if (/^warning: /.test(line)) console.warn(line); else console.log(line); },
    onRuntimeInitialized: function () { gameRunning = true; progress.hidden = true; Module.setStatus(''); },
    onAbort: function (what) { fail('broken', 'the game stopped: ' + what); },
    locateFile: function (name) {
      var file = fileNamed(name);
      return file ? file.url : name;
    },
    getPreloadedPackage: function (url) {
      var file = build.files.filter(function (f) { return f.url === url; })[0];
      return file && file.bytes ? file.bytes : null;
    }
  };
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  function fileNamed(name) {
    return build.files.filter(function (f) { return f.name === name; })[0];
  }

  // Until the game runs, an error anywhere is a start that failed.
  window.addEventListener('error', function (e) {
    if (!gameRunning) fail(/NetworkError|Not Found|: http/i.test(String(e.message)) ? 'offline' : 'broken', String(e.message));
  });

  function hasWebGl2() {
    try {
      return !!(window.WebGL2RenderingContext && document.createElement('canvas').getContext('webgl2'));
    } catch (e) {
      return false;
    }
  }

  // ---- fetching the build's files

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
  }

  function verified(file, bytes) {
    if (bytes.byteLength !== file.size) return Promise.reject({ kind: 'mixed', detail: file.url + ': ' + bytes.byteLength + ' bytes, not ' + file.size });
    var subtle = window.crypto && window.crypto.subtle;
    if (!subtle) return Promise.resolve(bytes);  // no digest off a secure origin: the size has to do
    return subtle.digest('SHA-256', bytes).then(function (sum) {
      if (hex(sum) !== file.sha256) throw { kind: 'mixed', detail: file.url + ': its content is not its build\'s' };
      return bytes;
    });
  }

  function fetchAll(files) {
    var total = files.reduce(function (n, f) { return n + f.size; }, 0);
    var loaded = {};
    var report = function () {
      showProgress(Object.keys(loaded).reduce(function (n, k) { return n + loaded[k]; }, 0), total);
    };
    return Promise.all(files.map(function (file) {
      return fetch(file.url).catch(function (e) {
        throw { kind: 'offline', detail: file.url + ': ' + e };
      }).then(function (response) {
        if (!response.ok) throw { kind: 'missing', detail: file.url + ': HTTP ' + response.status };
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader(), parts = [], length = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) return;
            parts.push(step.value);
            length += step.value.byteLength;
            loaded[file.url] = length;
            report();
            return pump();
          });
        };
        return pump().then(function () {
          var bytes = new Uint8Array(length), at = 0;
          parts.forEach(function (p) { bytes.set(p, at); at += p.byteLength; });
          return bytes.buffer;
        });
      }).then(function (bytes) { return verified(file, bytes); }).then(function (bytes) { file.bytes = bytes; });
    }));
  }

  function runScripts(urls) {
    if (!urls.length) return;
    var script = document.createElement('script');
    script.src = urls[0];
    script.onload = function () { runScripts(urls.slice(1)); };
    script.onerror = function () { fail('missing', urls[0] + ' did not load'); };
    document.body.appendChild(script);
  }

  // ---- updates

  var worker = 'serviceWorker' in navigator ? navigator.serviceWorker : null;

  // A new version installs itself in the background and serves the next start; the player
  // may take it at once with a tap (a reload, after the saves).
  function offerUpdate() {
    updateButton.hidden = false;
    updateButton.onclick = function () {
      updateButton.disabled = true;
      var reload = function () { location.reload(); };
      if (Module.leavePage) Module.leavePage(reload);
      else reload();
    };
  }

  // The newest build the worker keeps (caches are listed in the order made): another than
  // this page's once a new version has installed.
  function checkForNewVersion() {
    if (!window.caches) return;
    caches.keys().then(function (names) {
      var builds = names.filter(function (n) { return /^dropshaft-/.test(n); });
      var newest = builds[builds.length - 1];
      if (newest && newest !== 'dropshaft-' + build.build && names.indexOf('dropshaft-' + build.build) >= 0) offerUpdate();
    }).catch(function () {});
  }

  function watchForUpdates() {
    if (!worker) return;
    worker.addEventListener('controllerchange', checkForNewVersion);
    worker.register('sw.js').then(function (registration) {
      checkForNewVersion();
      return registration.update();
    }).catch(function (e) {
      console.log('offline play is not available: ' + e);
    });
  }

  // ---- the start

  if (!hasWebGl2()) {
    fail('webgl');
    return;
  }
  fetchAll(build.files).then(function () {
    statusLine.textContent = 'Starting…';
    var wasm = fileNamed('dropshaft.wasm');
    if (wasm) Module.wasmBinary = wasm.bytes;
    runScripts(build.scripts);
    if (document.readyState === 'complete') watchForUpdates();
    else window.addEventListener('load', watchForUpdates);
  }).catch(function (e) {
    if (e && e.kind) fail(e.kind, e.detail);
    else fail('broken', String(e));
  });
})();
