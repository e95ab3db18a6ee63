// The page's side of the browser device, run before the game's main():
// - one tab at a time: a second tab of the game waits, saying so, until the first closes;
// - the persistent folder /persist (save files and settings) lives in IndexedDB: it is
//   read before main() and written back after every completed save (every rename into it,
//   which is how the game replaces a file) and whenever the page is left;
// - Web Audio for the game's sounds, started by the first touch, click or key;
// - touches reach the game as dropshaft_touch, leaving the page or the window as
//   dropshaft_hidden / dropshaft_focus.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var PERSIST = '/persist';
  var LOCK = 'dropshaft-game';

  function status(text) {
    if (Module.setStatus) Module.setStatus(text);
  }

  // ---- one tab at a time

  function holdTheGame(start) {
    var waiting = setTimeout(function () {
      status('Dropshaft is open in another tab. Close it to play here.');
    }, 1500);
    var granted = function () {
      clearTimeout(waiting);
      status('');
      start();
    };
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      // The lock is held as long as the page lives (the promise never settles).
      navigator.locks.request(LOCK, function () {
        granted();
        return new Promise(function () {});
      });
      return;
    }
    // Pages without Web Locks (not a secure origin) ask the other tabs instead.
    if (typeof BroadcastChannel === 'undefined') { granted(); return; }
    var channel = new BroadcastChannel(LOCK);
    var running = false, answered = false;
    channel.onmessage = function (e) {
      if (e.data === 'here?' && running) channel.postMessage('here');
      if (e.data === 'here' && !running) answered = true;
    };
    var ask = function () {
      answered = false;
      channel.postMessage('here?');
      setTimeout(function () {
        if (answered) { status('Dropshaft is open in another tab. Close it to play here.'); ask(); return; }
        running = true;
        granted();
      }, 300);
    };
    ask();
  }

  // ---- the persistent folder

  var flushing = false, flushAgain = false;
  function flush() {
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.warn('saving to IndexedDB failed: ' + error);
      if (flushAgain) { flushAgain = false; flush(); }
    });
  }
  Module.flushSaves = flush;

  function watchSaves() {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (String(to).indexOf(PERSIST + '/') === 0) flush();
      return result;
    };
  }

  function loadSaves(done) {
    FS.mkdir(PERSIST);
    FS.mount(IDBFS, {}, PERSIST);
    FS.syncfs(true, function (error) {
      if (error) console.warn('reading the saves from IndexedDB failed: ' + error);
      watchSaves();
      done();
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
    document.addEventListener('visibilitychange', function () {
      Module._dropshaft_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    });
    window.addEventListener('pagehide', function () { Module._dropshaft_hidden(1); });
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
