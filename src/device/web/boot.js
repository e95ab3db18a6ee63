// The page's side of the browser device, run before the game's main():
// - one tab at a time: a second tab of the game waits, saying so, until the first closes
//   (a Web Lock where the browser has them, else a lease in IndexedDB that the playing tab
//   renews; a tab that loses its lease stops saving);
// - the persistent folder /persist (save files and settings) lives in IndexedDB, in the
//   records the runtime's IDBFS wrote (so older saves read back): it is read before main(),
//   and what this visit changed (files written, renamed or removed) is written back in one
//   transaction, shortly after the game saves and whenever the page is left. When the saves
//   cannot be read (no IndexedDB, or it keeps failing), nothing is ever written back in that
//   visit: the game plays and the page says that progress will not be saved;
// - the page's Export and Import of the progress file, for the playing tab only;
// - Web Audio for the game's sounds, started by the first touch, click or key;
// - touches reach the game as dropshaft_touch, leaving the page or the window as
//   dropshaft_hidden / dropshaft_focus.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var PERSIST = '/persist';
  var LOCK = 'dropshaft-game';
  var DB = { name: '/persist', version: 21, store: 'FILE_DATA' };  // IDBFS's own layout
  var OPEN_TRIES = 3, RETRY_MS = 400;
  var LEASE = { db: 'dropshaft-lease', store: 'lease', key: 'game', ms: 10000, renewMs: 2000 };
  var BATCH_MS = 100;  // the saves of one moment (a finish writes three files) go together

  function status(text) {
    if (Module.setStatus) Module.setStatus(text);
  }
  function notice(text) {
    if (Module.showNotice) Module.showNotice(text);
    console.log(text);
  }
  var ANOTHER_TAB = 'Dropshaft is open in another tab. Close it to play here.';

  function indexedDb() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
    } catch (e) {
      return null;  // some browsers throw on reading it when storage is blocked
    }
  }

  // ---- one tab at a time

  var tabId = Date.now().toString(36) + Math.random().toString(36).slice(2);
  var leaseLost = false;

  // One atomic step on the lease: take it if it is free, lapsed or ours.
  function leaseStep(db, take, done) {
    var tx;
    try {
      tx = db.transaction([LEASE.store], 'readwrite');
    } catch (e) {
      done(null);
      return;
    }
    var store = tx.objectStore(LEASE.store);
    var result = false;
    store.get(LEASE.key).onsuccess = function (e) {
      var lease = e.target.result, now = Date.now();
      var free = !lease || lease.until < now || lease.id === tabId || lease.id === releasedLease();
      if (free && take) {
        store.put({ id: tabId, until: now + LEASE.ms }, LEASE.key);
        result = true;
      } else if (!take && lease && lease.id === tabId) {
        store.delete(LEASE.key);
      }
    };
    tx.oncomplete = function () { done(result); };
    tx.onabort = tx.onerror = function () { done(null); };
  }

  // A tab that leaves says so at once in localStorage (IndexedDB's release may not finish
  // before the page is gone), so that a reload plays without waiting for the lease to lapse.
  var RELEASED = 'dropshaft-lease-released';
  function releasedLease() {
    try {
      return localStorage.getItem(RELEASED);
    } catch (e) {
      return null;
    }
  }
  function releaseLease(db) {
    try {
      localStorage.setItem(RELEASED, tabId);
    } catch (e) { /* no localStorage: the lease lapses instead */ }
    leaseStep(db, false, function () {});
  }

  function leaseDb(done) {
    var idb = indexedDb();
    if (!idb) { done(null); return; }
    var request;
    try {
      request = idb.open(LEASE.db, 1);
    } catch (e) {
      done(null);
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(LEASE.store); };
    request.onsuccess = function () { done(request.result); };
    request.onerror = function (e) { e.preventDefault(); done(null); };
  }

  function holdByLease(db, granted) {
    var waiting = false;
    var attempt = function () {
      leaseStep(db, true, function (held) {
        if (held === false) {
          if (!waiting) status(ANOTHER_TAB);
          waiting = true;
          setTimeout(attempt, 1000);
          return;
        }
        // A lease that cannot be written (a failing IndexedDB) holds nothing: the saves cannot
        // be kept either, so this tab plays.
        if (held) renewLease(db);
        granted();
      });
    };
    attempt();
  }

  // Renews the lease now: done(true) while this tab still holds it.
  var renewNow = function (done) { done(!leaseLost); };

  function renewLease(db) {
    var renew = function (done) {
      if (leaseLost) { if (done) done(false); return; }
      leaseStep(db, true, function (held) {
        if (done) done(held !== false);
        if (held !== false) return;
        // Another tab took the game while this one slept: this one's saves would be stale.
        clearInterval(timer);
        leaseLost = true;
        if (Module.showCarry) Module.showCarry(false);
        notice('Dropshaft was opened in another tab: progress here is no longer saved. Reload to play here.');
      });
    };
    renewNow = renew;
    var timer = setInterval(function () { renew(); }, LEASE.renewMs);
    window.addEventListener('pagehide', function () { releaseLease(db); });
    // Back from the browser's page cache: the lease is taken again, or this tab stops saving.
    window.addEventListener('pageshow', function (e) { if (e.persisted) renew(); });
  }

  function holdTheGame(start) {
    var granted = function () {
      status('');
      start();
    };
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      var waiting = setTimeout(function () { status(ANOTHER_TAB); }, 1500);
      // The lock is held as long as the page lives (the promise never settles).
      navigator.locks.request(LOCK, function () {
        clearTimeout(waiting);
        granted();
        return new Promise(function () {});
      });
      return;
    }
    leaseDb(function (db) {
      if (db) holdByLease(db, granted);
      else granted();
    });
  }

  // ---- the persistent folder

  // frozen: an import was stored, and the running game's own saves must not follow it.
  var saves = { db: null, readable: false, frozen: false, changed: {}, timer: null, writing: false, again: false,
                waiters: [] };

  function under(path) { return String(path).indexOf(PERSIST + '/') === 0; }
  function changed(path) { if (under(path)) saves.changed[path] = true; }

  function openDb(tries, done) {
    var idb = indexedDb();
    if (!idb) { done(null, 'this browser gives the page no IndexedDB'); return; }
    var retry = function (why) {
      if (tries > 1) setTimeout(function () { openDb(tries - 1, done); }, RETRY_MS);
      else done(null, why);
    };
    var request;
    try {
      request = idb.open(DB.name, DB.version);
    } catch (e) {
      retry(String(e));
      return;
    }
    request.onupgradeneeded = function () {
      var db = request.result, tx = request.transaction;
      var store = db.objectStoreNames.contains(DB.store) ? tx.objectStore(DB.store) : db.createObjectStore(DB.store);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { done(request.result, null); };
    request.onerror = function (e) {
      e.preventDefault();
      retry(String(request.error));
    };
  }

  function mkdirs(path) {
    var parts = path.split('/').filter(Boolean), at = '';
    parts.forEach(function (part) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }

  // Every record into the folder; false when the reading failed part way.
  function readAll(db, done) {
    var tx;
    try {
      tx = db.transaction([DB.store], 'readonly');
    } catch (e) {
      done(String(e));
      return;
    }
    var records = [];
    tx.objectStore(DB.store).openCursor().onsuccess = function (e) {
      var cursor = e.target.result;
      if (!cursor) return;
      records.push([String(cursor.key), cursor.value]);
      cursor.continue();
    };
    tx.oncomplete = function () {
      records.forEach(function (r) {
        var path = r[0], entry = r[1];
        if (!under(path) || !entry || path.indexOf('/../') >= 0) return;
        if (entry.contents === undefined) { mkdirs(path); return; }
        mkdirs(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(entry.contents));
        if (entry.timestamp) FS.utime(path, +entry.timestamp, +entry.timestamp);
      });
      done(null);
    };
    tx.onabort = tx.onerror = function () { done(String(tx.error)); };
  }

  // What this visit changed, as it stands now: written where it exists, removed where not.
  // done(null), or done(why) when the transaction failed.
  function writeBack(done) {
    var paths = Object.keys(saves.changed);
    if (!paths.length) { done(null); return; }
    saves.changed = {};
    var tx;
    try {
      tx = saves.db.transaction([DB.store], 'readwrite', { durability: 'strict' });
      var store = tx.objectStore(DB.store);
      paths.forEach(function (path) {
        var stat = null;
        try { stat = FS.stat(path); } catch (e) { /* removed */ }
        if (!stat) { store.delete(path); return; }
        var entry = { timestamp: stat.mtime, mode: stat.mode };
        if (!FS.isDir(stat.mode)) entry.contents = FS.readFile(path);
        store.put(entry, path);
      });
    } catch (e) {
      tx = null;
    }
    var failed = function () {
      paths.forEach(changed);  // kept for the next try
      console.warn('saving to IndexedDB failed: ' + (tx && tx.error));
      done(String(tx && tx.error));
    };
    if (!tx) { failed(); return; }
    tx.oncomplete = function () { done(null); };
    tx.onabort = tx.onerror = failed;
  }

  function flush(callback) {
    if (callback) saves.waiters.push(callback);
    clearTimeout(saves.timer);
    saves.timer = null;
    if (!saves.readable || leaseLost || saves.frozen) { finishFlush(); return; }
    if (saves.writing) { saves.again = true; return; }
    saves.writing = true;
    writeBack(function () {
      saves.writing = false;
      if (saves.again) { saves.again = false; flush(); return; }
      finishFlush();
    });
  }
  function finishFlush() {
    var waiters = saves.waiters;
    saves.waiters = [];
    waiters.forEach(function (w) { w(); });
  }
  function flushSoon() {
    if (!saves.timer) saves.timer = setTimeout(flush, BATCH_MS);
  }
  Module.flushSaves = flush;

  // The game saves by writing a file beside its target and renaming it over; settings are
  // written in place. Every change under the folder is noted and written back.
  function watchSaves() {
    var wrap = function (name, paths) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(this, arguments);
        var args = arguments;
        var touched = paths(args).filter(under);
        touched.forEach(changed);
        if (touched.length) flushSoon();
        return result;
      };
    };
    wrap('rename', function (a) { return [String(a[0]), String(a[1])]; });
    wrap('unlink', function (a) { return [String(a[0])]; });
    wrap('rmdir', function (a) { return [String(a[0])]; });
    wrap('mkdir', function (a) { return [String(a[0])]; });
    var close = FS.close;
    FS.close = function (stream) {
      var written = stream && stream.path && (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (written && under(stream.path)) { changed(stream.path); flushSoon(); }
      return result;
    };
  }

  var NOT_SAVED = 'Progress will not be saved in this visit: ';
  function loadSaves(done) {
    FS.mkdir(PERSIST);
    openDb(OPEN_TRIES, function (db, why) {
      if (!db) {
        notice(NOT_SAVED + (indexedDb() ? 'the saved progress cannot be read now (it is left as it was; reload to try again).'
                                         : 'this browser does not let the page store data.'));
        console.warn('reading the saves from IndexedDB failed: ' + why);
        watchSaves();
        done();
        return;
      }
      saves.db = db;
      readAll(db, function (error) {
        if (error) {
          notice(NOT_SAVED + 'the saved progress cannot be read now (it is left as it was; reload to try again).');
          console.warn('reading the saves from IndexedDB failed: ' + error);
        } else {
          saves.readable = true;
        }
        watchSaves();
        done();
      });
    });
  }

  // Leaving: the game's quit hooks save, then everything changed is written back.
  Module.leavePage = function (then) {
    if (Module._dropshaft_hidden) Module._dropshaft_hidden(1);
    var once = function () { var t = then; then = null; if (t) t(); };
    flush(once);
    setTimeout(once, 2000);
  };

  // ---- carrying progress (the page's Export and Import links)

  var CARRIED = '/tmp/dropshaft-progress';  // in memory only, outside /persist

  function progressCall(name) {
    return JSON.parse(Module.ccall(name, 'string', ['string'], [CARRIED]));
  }

  // The progress file of what the game has saved: { bytes, date } or { failed: why }.
  Module.exportProgress = function () {
    var answer = progressCall('dropshaft_export_progress');
    if (answer.failed) return answer;
    var bytes = FS.readFile(CARRIED);
    FS.unlink(CARRIED);
    return { bytes: bytes, date: answer.date };
  };

  // The chosen file's bytes into the folders, what was there kept aside (NAME.bad), all in one
  // transaction; from then on nothing more is written back, so the running game cannot save
  // its own progress over the import: the page reloads to play it. done({ imported, kept }),
  // done({ refused: why }) when nothing changed, or done({ failed: why }). A lease is renewed
  // first: a tab whose timers slept may have lost it without knowing.
  Module.importProgress = function (bytes, done) {
    renewNow(function (playing) {
      if (!playing) done({ refused: 'Dropshaft plays in another tab.' });
      else if (!saves.readable || saves.frozen) done({ refused: 'progress cannot be stored in this visit.' });
      else applyImport(bytes, done);
    });
  };

  function applyImport(bytes, done) {
    FS.writeFile(CARRIED, bytes);
    var answer = progressCall('dropshaft_import_progress');
    FS.unlink(CARRIED);
    if (answer.refused) { done(answer); return; }
    saves.frozen = true;
    clearTimeout(saves.timer);
    if (answer.failed) { done(answer); return; }
    writeBack(function (error) {
      done(error ? { failed: 'the browser did not store it (' + error + ')' } : answer);
    });
  }

  // ---- audio

  var audio = {
    context: null, master: null, buffers: {}, voices: {}, silenced: false,
    // The context is made by the first touch, click or key: browsers let sound start only
    // from one. The clips are decoded then; the music asked for before starts with them.
    files: null, folder: null,
    start: function (folder) {
      audio.folder = folder;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var unlock = function () {
        // Only an event the browser counts as the user's own may start sound.
        if (navigator.userActivation && !navigator.userActivation.isActive) return;
        if (!audio.context) {
          audio.context = new Context();
          audio.master = audio.context.createGain();
          audio.master.gain.value = audio.silenced ? 0 : 1;
          audio.master.connect(audio.context.destination);
          Object.keys(audio.clips()).forEach(audio.decode);
        }
        if (audio.context.state === 'suspended' && !audio.paused) audio.context.resume();
      };
      ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
        document.addEventListener(type, unlock, true);
      });
    },
    // The clips, looked for when first needed: the packed files are in place by then.
    clips: function () {
      if (!audio.files) {
        audio.files = {};
        audio.find(audio.folder, '');
      }
      return audio.files;
    },
    // Every clip under the folder: CLIP.wav, CLIP a path like "sfx/lose".
    find: function (dir, prefix) {
      try {
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          if (FS.isDir(FS.stat(path).mode)) audio.find(path, prefix + name + '/');
          else if (/\.wav$/.test(name)) audio.files[prefix + name.slice(0, -4)] = path;
        });
      } catch (e) {
        console.warn('no audio clips in ' + dir);
      }
    },
    decode: function (clip) {
      var bytes = FS.readFile(audio.files[clip]);
      audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
        function (buffer) {
          audio.buffers[clip] = buffer;
          for (var id in audio.voices) {
            var v = audio.voices[id];
            if (v.clip === clip && !v.node) audio.begin(v);
          }
        },
        function () { console.warn('audio clip "' + clip + '" cannot be decoded; it stays silent'); });
    },
    has: function (clip) { return Object.prototype.hasOwnProperty.call(audio.clips(), clip); },
    // The game made its clips: look for them again, and decode them if sound has started.
    refresh: function () {
      audio.files = null;
      if (audio.context) Object.keys(audio.clips()).forEach(audio.decode);
    },
    begin: function (v) {
      var buffer = audio.context && audio.buffers[v.clip];
      if (!buffer) return;  // still decoding: it starts when ready
      if (!v.gain) {
        v.gain = audio.context.createGain();
        v.gain.gain.value = v.volume;
        v.gain.connect(audio.master);
      }
      v.node = audio.context.createBufferSource();
      v.node.buffer = buffer;
      v.node.loop = v.loop;
      v.node.connect(v.gain);
      v.node.onended = function () { if (!v.loop && audio.voices[v.id] === v) delete audio.voices[v.id]; };
      v.node.start();
    },
    play: function (id, clip, loop, volume) {
      if (!audio.context && !loop) return;  // a sound before the first touch would come late
      audio.stop(id);
      var v = { id: id, clip: clip, loop: loop, volume: volume, node: null, gain: null };
      audio.voices[id] = v;
      audio.begin(v);
    },
    stop: function (id) {
      var v = audio.voices[id];
      if (!v) return;
      delete audio.voices[id];
      if (v.node) { v.node.onended = null; try { v.node.stop(); } catch (e) {} }
      if (v.gain) v.gain.disconnect();
    },
    volume: function (id, volume) {
      var v = audio.voices[id];
      if (!v) return;
      v.volume = volume;
      if (v.gain) v.gain.gain.value = volume;
    },
    playing: function (id) { return Object.prototype.hasOwnProperty.call(audio.voices, id); },
    silence: function (on) {
      audio.silenced = on;
      if (audio.master) audio.master.gain.value = on ? 0 : 1;
    },
    pause: function (on) {
      audio.paused = on;
      if (!audio.context) return;
      if (on) audio.context.suspend();
      else audio.context.resume();
    }
  };
  Module.audio = audio;

  // ---- the page's life

  // Touches are read here, each changed finger on its own: every finger keeps its identifier
  // from the moment it lands until it lifts.
  function watchTouches(canvas) {
    var phases = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3 };
    var handle = function (e) {
      e.preventDefault();  // no mouse events made up from the touches, no scrolling or zooming
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return;
      for (var i = 0; i < e.changedTouches.length; ++i) {
        var t = e.changedTouches[i];
        Module._dropshaft_touch(t.identifier, phases[e.type],
          (t.clientX - box.left) / box.width, (t.clientY - box.top) / box.height);
      }
    };
    Object.keys(phases).forEach(function (type) { canvas.addEventListener(type, handle, { passive: false }); });
  }

  function watchThePage() {
    watchTouches(Module.canvas || document.getElementById('canvas'));
    if (Module.showCarry && !leaseLost) Module.showCarry(true);
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      Module._dropshaft_hidden(hidden ? 1 : 0);
      if (hidden) flush();
    });
    window.addEventListener('pagehide', function () { Module._dropshaft_hidden(1); flush(); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) Module._dropshaft_hidden(0); });
    window.addEventListener('blur', function () { Module._dropshaft_focus(0); });
    window.addEventListener('focus', function () { Module._dropshaft_focus(1); });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('dropshaft-boot');
    holdTheGame(function () {
      loadSaves(function () {
        audio.start('/assets/audio');
        removeRunDependency('dropshaft-boot');
      });
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(watchThePage);
})();
