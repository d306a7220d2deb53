// The page around the game: refuses a second tab, tells the module whether storage works, downloads the
// module with a progress bar, passes the page's lifecycle and the first touch's audio unlock on, keeps the
// service worker's build whole, and offers `window.vexoria` (ready, command) to tests and bug reports.
(() => {
  'use strict';

  // Stamped by scripts/web when it packages a build; the service worker's cache is named after it.
  const BUILD_ID = '__VX_BUILD_ID__';
  const CACHE_NAME = 'vexoria-' + BUILD_ID;
  // The files emscripten's loader would fetch itself; the page fetches them to show the progress.
  const MODULE_SCRIPT = 'vexoria.js';
  const MODULE_FILES = ['vexoria.wasm'];
  const LOCK_NAME = 'vexoria-bingo-game';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const label = loading.querySelector('.label');
  const message = document.getElementById('message');

  let resolveReady;
  let rejectReady;
  const ready = new Promise((resolve, reject) => {
    resolveReady = resolve;
    rejectReady = reject;
  });
  // A failed start must not surface as an unhandled rejection when nobody awaits `ready`.
  ready.catch(() => {});

  let module = null;
  let started = false;
  let nextCommandId = 1;
  const pendingCommands = new Map();

  // Sends one headless-driver command line to the game; resolves with what it printed.
  function command(line) {
    if (typeof line !== 'string') return Promise.reject(new TypeError('command takes one line of text'));
    if (/[\r\n]/.test(line)) return Promise.reject(new Error('command takes one line, without line breaks'));
    return ready.then(() => new Promise((resolve, reject) => {
      const id = nextCommandId++;
      pendingCommands.set(id, { resolve, reject });
      try {
        callExport('vx_command', ['number', 'string'], [id, line]);
      } catch (err) {
        pendingCommands.delete(id);
        reject(err instanceof Error ? err : new Error(String(err)));
      }
    }));
  }

  window.vexoria = {
    ready,
    command,
    buildId: BUILD_ID,
    // performance.now() when the first frame had been drawn (null before).
    firstFrameAt: null,
    // 'ok' or 'unavailable', as told to the game.
    storage: null,
  };

  // Calls a C function the module exports, with ccall when it is there (it handles the strings).
  function callExport(name, types, args) {
    if (!module) throw new Error('the game is not running');
    if (typeof module.ccall === 'function') return module.ccall(name, null, types, args);
    const fn = module['_' + name];
    if (typeof fn !== 'function') throw new Error('the game does not export ' + name);
    const pointers = [];
    const raw = args.map((a, i) => {
      if (types[i] !== 'string') return a;
      const size = module.lengthBytesUTF8(a) + 1;
      const p = module._malloc(size);
      module.stringToUTF8(a, p, size);
      pointers.push(p);
      return p;
    });
    try {
      return fn(...raw);
    } finally {
      pointers.forEach((p) => module._free(p));
    }
  }

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
    loading.classList.add('done');
  }

  function setProgress(fraction, text) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
    label.textContent = text;
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1);
  }

  // ---- one game at a time ---------------------------------------------------------------------------------

  // Resolves true when this tab may run the game: no other tab of it holds the lock (kept for the page's life).
  function acquireTabLock() {
    if (navigator.locks && typeof navigator.locks.request === 'function') {
      return new Promise((resolve) => {
        navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          return new Promise(() => {});
        }).catch(() => resolve(true));
      });
    }
    // Without Web Locks (plain http from another machine): ask over a channel whether a game answers.
    if (typeof BroadcastChannel === 'function') {
      const channel = new BroadcastChannel(LOCK_NAME);
      return new Promise((resolve) => {
        const timer = setTimeout(() => {
          channel.onmessage = (e) => {
            if (e.data === 'who') channel.postMessage('here');
          };
          resolve(true);
        }, 250);
        channel.onmessage = (e) => {
          if (e.data === 'here') {
            clearTimeout(timer);
            channel.close();
            resolve(false);
          }
        };
        channel.postMessage('who');
      });
    }
    return Promise.resolve(true);
  }

  // ---- storage ----------------------------------------------------------------------------------------------

  // 'ok' when IndexedDB opens and takes a write; 'unavailable' in private modes that refuse it, or without it.
  function probeStorage() {
    return new Promise((resolve) => {
      let settled = false;
      const done = (state) => {
        if (!settled) {
          settled = true;
          resolve(state);
        }
      };
      const timer = setTimeout(() => done('unavailable'), 3000);
      try {
        if (!window.indexedDB) {
          done('unavailable');
          return;
        }
        const req = indexedDB.open('vexoria-storage-check', 1);
        req.onupgradeneeded = () => req.result.createObjectStore('check');
        req.onerror = (e) => {
          e.preventDefault();
          clearTimeout(timer);
          done('unavailable');
        };
        req.onblocked = () => {
          clearTimeout(timer);
          done('unavailable');
        };
        req.onsuccess = () => {
          const db = req.result;
          try {
            const tx = db.transaction('check', 'readwrite');
            tx.objectStore('check').put(Date.now(), 'last');
            tx.oncomplete = () => {
              db.close();
              clearTimeout(timer);
              done('ok');
            };
            tx.onerror = tx.onabort = (e) => {
              if (e && e.preventDefault) e.preventDefault();
              db.close();
              clearTimeout(timer);
              done('unavailable');
            };
          } catch (err) {
            db.close();
            clearTimeout(timer);
            done('unavailable');
          }
        };
      } catch (err) {
        clearTimeout(timer);
        done('unavailable');
      }
    });
  }

  // Asks the browser not to evict the save under storage pressure; a refusal changes nothing else.
  function requestPersistence() {
    try {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persisted()
          .then((already) => (already ? true : navigator.storage.persist()))
          .catch(() => {});
      }
    } catch (err) {
      // Not offered here (insecure origin, old browser).
    }
  }

  // ---- audio: browsers keep audio suspended until the first user gesture ----------------------------------

  const audioContexts = new Set();
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.add(this);
      }
    };
  }

  function resumeAudio() {
    const contexts = new Set(audioContexts);
    if (module && module.SDL2 && module.SDL2.audioContext) contexts.add(module.SDL2.audioContext);
    let allRunning = true;
    for (const ctx of contexts) {
      if (ctx.state === 'suspended') {
        allRunning = false;
        ctx.resume().catch(() => {});
      }
    }
    return allRunning && contexts.size > 0;
  }

  // Events that count as a user activation; stays armed until a context exists and runs.
  const gestureEvents = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function onGesture() {
    if (resumeAudio()) gestureEvents.forEach((t) => window.removeEventListener(t, onGesture, true));
  }
  gestureEvents.forEach((t) => window.addEventListener(t, onGesture, true));

  // ---- a page that behaves as an app: no zoom, scroll, selection or long-press menu ----------------------

  const stop = (e) => e.preventDefault();
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop, { passive: false });
  document.addEventListener('dblclick', stop, { passive: false });
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('dragstart', stop);

  // ---- lifecycle: hidden is the phone's focus loss; pagehide is the last chance to save ------------------

  const LIFECYCLE_HIDDEN = 0;
  const LIFECYCLE_VISIBLE = 1;
  const LIFECYCLE_CLOSING = 2;
  function lifecycle(what) {
    if (!started || !module) return;
    try {
      callExport('vx_lifecycle', ['number'], [what]);
    } catch (err) {
      console.warn('vexoria: lifecycle', what, err);
    }
  }
  document.addEventListener('visibilitychange', () => {
    lifecycle(document.visibilityState === 'hidden' ? LIFECYCLE_HIDDEN : LIFECYCLE_VISIBLE);
  });
  window.addEventListener('pagehide', () => lifecycle(LIFECYCLE_CLOSING));
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) lifecycle(LIFECYCLE_VISIBLE);
  });

  // ---- the service worker: one build at a time ---------------------------------------------------------

  const canUseWorker = 'serviceWorker' in navigator && window.isSecureContext;

  // True when a new build's worker waited and was told to take over: the page reloads into it whole.
  async function takeWaitingBuild() {
    if (!canUseWorker) return false;
    let reg;
    try {
      reg = await navigator.serviceWorker.getRegistration();
    } catch (err) {
      return false;
    }
    if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return false;
    // The game has not started, so nothing of this build is running yet: switch, then load the new one.
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      reg.waiting.postMessage('take-over');
      setTimeout(resolve, 3000);
    });
    location.reload();
    return true;
  }

  function registerWorker() {
    if (!canUseWorker) return;
    // register() alone does not look for a newer sw.js once one is registered; update() does, so a new build
    // starts installing during this visit and is taken at the next load.
    navigator.serviceWorker.register('sw.js')
      .then((reg) => reg.update())
      .catch((err) => console.warn('vexoria: service worker', err));
  }

  // ---- downloads with progress ---------------------------------------------------------------------------

  // Fetches every file with progress; when no worker serves them yet, keeps them in this build's cache so the
  // worker's install does not download them again.
  async function downloadAll(names, sizes) {
    const total = names.reduce((sum, n) => sum + (sizes[n] || 0), 0) || 1;
    const loaded = new Map();
    const report = () => {
      const got = [...loaded.values()].reduce((a, b) => a + b, 0);
      setProgress(Math.min(got / total, 1), megabytes(got) + ' / ' + megabytes(total) + ' MB');
    };
    let cache = null;
    if (canUseWorker && !navigator.serviceWorker.controller && window.caches) {
      cache = await caches.open(CACHE_NAME).catch(() => null);
    }
    const one = async (name) => {
      const res = await fetch(name, { cache: 'no-cache' });
      if (!res.ok) throw new Error(name + ': HTTP ' + res.status);
      const chunks = [];
      let size = 0;
      if (res.body && res.body.getReader) {
        const reader = res.body.getReader();
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          size += value.length;
          loaded.set(name, size);
          report();
        }
      } else {
        const buf = new Uint8Array(await res.arrayBuffer());
        chunks.push(buf);
        size = buf.length;
        loaded.set(name, size);
        report();
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) {
        bytes.set(c, at);
        at += c.length;
      }
      if (cache) {
        const type = res.headers.get('Content-Type') || 'application/octet-stream';
        await cache.put(name, new Response(bytes, { headers: { 'Content-Type': type } })).catch(() => {});
      }
      return bytes;
    };
    const results = await Promise.all(names.map(one));
    return new Map(names.map((n, i) => [n, results[i]]));
  }

  async function fetchBuildInfo() {
    const res = await fetch('build.json', { cache: 'no-cache' });
    if (!res.ok) throw new Error('build.json: HTTP ' + res.status);
    return res.json();
  }

  // The game's command line from the page's address, for tests and bug reports (?seed=3&now=...&lang=de,
  // ?renderer=software to draw with the engine's software renderer instead of WebGL).
  function argumentsFromQuery() {
    const q = new URLSearchParams(location.search);
    const args = [];
    const seed = q.get('seed');
    if (seed !== null && /^\d{1,20}$/.test(seed)) args.push('--seed', seed);
    const now = q.get('now');
    if (now !== null && /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(now)) args.push('--now', now);
    const lang = q.get('lang');
    if (lang !== null && /^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,4})?$/.test(lang)) args.push('--language', lang);
    const renderer = q.get('renderer');
    if (renderer === 'software' || renderer === 'gl') args.push('--renderer', renderer);
    return args;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('could not load ' + src));
      document.head.appendChild(s);
    });
  }

  function fail(text, err) {
    if (err) console.error('vexoria:', err);
    showMessage(text);
    rejectReady(err instanceof Error ? err : new Error(text));
    for (const [, p] of pendingCommands) p.reject(new Error('the game stopped'));
    pendingCommands.clear();
  }

  async function start() {
    if (!(await acquireTabLock())) {
      showMessage('Vexoria Bingo is already open in another tab or window. Play there, or close it and reload this page.');
      rejectReady(new Error('the game is open in another tab'));
      return;
    }
    if (await takeWaitingBuild()) return;

    const storage = await probeStorage();
    window.vexoria.storage = storage;
    if (storage === 'ok') requestPersistence();

    setProgress(0, '');
    let info;
    try {
      info = await fetchBuildInfo();
    } catch (err) {
      fail('The game could not be loaded. Check the connection, then reload the page.', err);
      return;
    }
    // A build replaced on the server between this page and its files: load the new one whole, once.
    if (info.id !== BUILD_ID) {
      if (sessionStorage.getItem('vexoria-reloaded-for') !== info.id) {
        sessionStorage.setItem('vexoria-reloaded-for', info.id);
        location.reload();
        return;
      }
      fail('The game was updated while loading. Reload the page.', new Error('build ' + info.id + ' != ' + BUILD_ID));
      return;
    }

    const sizes = info.sizes || {};
    const packages = (info.preload || []).filter((n) => n !== MODULE_SCRIPT && !MODULE_FILES.includes(n));
    const names = [MODULE_SCRIPT, ...MODULE_FILES, ...packages];
    let files;
    try {
      files = await downloadAll(names, sizes);
    } catch (err) {
      fail('The game could not be loaded. Check the connection, then reload the page.', err);
      return;
    }
    setProgress(1, 'Starting…');

    const baseName = (p) => String(p).split('/').pop().split('?')[0];
    const Module = {
      canvas,
      arguments: argumentsFromQuery(),
      vxStorageState: storage,
      // ?profile: the game marks each frame's parts (update, draw, present) as performance measures.
      vxProfile: new URLSearchParams(location.search).has('profile'),
      wasmBinary: files.get('vexoria.wasm').buffer,
      locateFile: (path) => path,
      // The data packages were downloaded above; emscripten's package loader asks for them by name.
      getPreloadedPackage: (name) => {
        const bytes = files.get(baseName(name));
        return bytes ? bytes.buffer : null;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      vxReady: () => {
        if (window.vexoria.firstFrameAt !== null) return;
        window.vexoria.firstFrameAt = performance.now();
        loading.classList.add('done');
        resolveReady();
        registerWorker();
      },
      vxCommandDone: (id, ok, text) => {
        const p = pendingCommands.get(id);
        if (!p) return;
        pendingCommands.delete(id);
        if (ok) p.resolve(String(text));
        else p.reject(new Error(String(text)));
      },
      vxStorageFailed: (reason) => console.warn('vexoria: the save could not be stored:', reason),
      onAbort: (what) => fail('The game stopped unexpectedly. Reload the page to play on.', new Error(String(what))),
    };
    module = Module;

    try {
      const url = URL.createObjectURL(new Blob([files.get(MODULE_SCRIPT)], { type: 'text/javascript;charset=utf-8' }));
      await loadScript(url);
      URL.revokeObjectURL(url);
      if (typeof window.createVexoria !== 'function') throw new Error(MODULE_SCRIPT + ' defines no createVexoria');
      started = true;
      const instance = await window.createVexoria(Module);
      if (instance) module = instance;
    } catch (err) {
      fail('The game could not be started. Reload the page to try again.', err);
    }
  }

  start().catch((err) => fail('The game could not be started. Reload the page to try again.', err));
})();
