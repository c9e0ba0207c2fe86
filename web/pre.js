// The browser build's side of the page, run before the game's own start (emscripten's --pre-js):
// the command line from the page address, the data folder kept in IndexedDB, the output lines and the
// end of the game for the page, and what this emscripten's runtime lacks for SDL's audio.
//
// The page address carries the command line: every `name=value` is `--name value`, a bare `name` is
// `--name` (index.html?lang=en&seed=7&stats). `script=URL` fetches a screen script from the page's own
// server and passes it as --script. The data folder (SDL's per-user folder under /libsdl) is IndexedDB's:
// loaded before the game starts and stored again after every save.

var Module = typeof Module != 'undefined' ? Module : {};

// SDL 2.26 asks the runtime to resume its audio once the player has touched the page (browsers start
// sound only then); this emscripten has no such helper.
function autoResumeAudioContext(ctx, elements) {
  if (!elements) elements = [document, document.getElementById('canvas')];
  ['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function (event) {
    elements.forEach(function (element) {
      if (!element) return;
      element.addEventListener(event, function () {
        if (ctx && ctx.state === 'suspended') ctx.resume();
      });
    });
  });
}

// SDL's audio also calls the runtime's dynCall (a function of the program by its table index), which
// this emscripten keeps out of a build unless asked in a way CMake cannot quote.
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}

(function () {
  if (typeof window !== 'object' || Module['ENVIRONMENT_IS_PTHREAD']) return;  // a worker thread

  var kDataRoot = '/libsdl';           // SDL_GetPrefPath's root in a browser
  var kScriptFile = '/tmp/skorbit-script.txt';
  var kLaterMs = 3000;                 // an appended file (the log) is stored at most this often

  // --- output lines, for the page and for tests ------------------------------------------------
  var lines = [];
  window.skorbitLines = lines;
  function keep(text, error) {
    lines.push({ t: performance.now(), text: text, error: error });
    (error ? console.warn : console.log)(text);
  }
  Module['print'] = function (text) { keep(text, false); };
  Module['printErr'] = function (text) { keep(text, true); };
  Module['onGameEnd'] = function (status) {
    window.skorbitExit = status;
    if (Module['onEnded']) Module['onEnded'](status);
  };

  // --- the command line -------------------------------------------------------------------------
  var params = new URLSearchParams(window.location.search);
  var args = [];
  var scriptUrl = null;
  params.forEach(function (value, name) {
    if (name === 'script') {
      // Only a script of the game's own server: a link from elsewhere must not play someone's game.
      var url = null;
      try {
        url = new URL(value, window.location.href);
      } catch (e) {}
      if (!url || url.origin !== window.location.origin) {
        keep('skorbit: the script ' + value + ' is not on this page\'s server; it is not played', true);
        return;
      }
      scriptUrl = url.href;
      args.push('--script', kScriptFile);
    } else {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
  });
  Module['arguments'] = args;

  // --- the data folder in IndexedDB --------------------------------------------------------------
  // IDBFS loads the folder at the start. After that the game's one writing rule says when a file is in
  // place (FileSync): at that moment the whole folder is compared with what the store holds and the
  // difference goes into one IndexedDB transaction, made at once. Transactions commit whole and in the
  // order they were made, so the store always holds the folder as it was after some save, never half
  // of one: a reload in the middle of a save finds an earlier one, as a crash on a disk would.
  var storage = {
    db: null,
    held: new Map(),   // path -> what the store holds of it ("dir", or node:mtime:size)
    timer: null,
    transactions: 0,   // committed, for tests
    failures: 0,

    scan: function () {
      var now = new Map();
      var check = [kDataRoot];
      while (check.length) {
        var folder = check.pop();
        FS.readdir(folder).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = folder + '/' + name;
          var stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            now.set(path, 'dir');
            check.push(path);
          } else if (FS.isFile(stat.mode)) {
            now.set(path, stat.ino + ':' + stat.mtime.getTime() + ':' + stat.size);
          }
        });
      }
      return now;
    },

    store: function () {
      if (this.timer !== null) {
        clearTimeout(this.timer);
        this.timer = null;
      }
      if (!this.db) return;
      var now = this.scan();
      var held = this.held;  // null: not known (a transaction failed), so all of it goes in again
      var changed = [], gone = [];
      now.forEach(function (key, path) { if (!held || held.get(path) !== key) changed.push(path); });
      if (held) held.forEach(function (key, path) { if (!now.has(path)) gone.push(path); });
      if (held && !changed.length && !gone.length) return;
      var tx;
      try {
        tx = this.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: 'strict' });
      } catch (e) {
        this.failures++;
        console.warn('[web] cannot store the data folder: ' + e);
        return;
      }
      var files = tx.objectStore(IDBFS.DB_STORE_NAME);
      if (!held) files.clear();
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (!err) files.put(entry, path);  // the contents are copied here, at put
        });
      });
      gone.forEach(function (path) { files.delete(path); });
      this.held = now;
      tx.oncomplete = function () { storage.transactions++; };
      tx.onabort = tx.onerror = function (e) {
        storage.failures++;
        // What the store holds is not known any more: the next store writes all of it again.
        storage.held = null;
        console.warn('[web] storing the data folder failed: ' + (tx.error || e));
        if (e && e.preventDefault) e.preventDefault();
      };
    },

    // Called by the game (FileSync) after a file is in place (`durable`) or has grown.
    changed: function (durable) {
      if (durable) this.store();
      else if (this.timer === null) this.timer = setTimeout(function () { storage.store(); }, kLaterMs);
    },
  };
  Module['skorbitStorage'] = storage;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(kDataRoot);
    FS.mount(IDBFS, {}, kDataRoot);
    addRunDependency('skorbit-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('[web] the saved data could not be loaded (' + err + '); it is not kept');
      IDBFS.getDB(kDataRoot, function (err, db) {
        if (!err) storage.db = db;
        else console.warn('[web] no IndexedDB (' + err + '): progress lasts only as long as the page');
        storage.held = storage.scan();
        removeRunDependency('skorbit-data');
      });
    });
    // Whatever an append left waiting goes in when the page is hidden or left.
    window.addEventListener('pagehide', function () { storage.store(); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') storage.store();
    });

    if (scriptUrl !== null) {
      addRunDependency('skorbit-script');
      fetch(scriptUrl)
        .then(function (r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.text();
        })
        .then(function (text) { FS.writeFile(kScriptFile, text); })
        .catch(function (e) { keep('skorbit: cannot fetch the script ' + scriptUrl + ': ' + e.message, true); })
        .finally(function () { removeRunDependency('skorbit-script'); });
    }
  });
})();
