// A stand-in for the emscripten module that keeps the page's contract (docs/WEB.md): createVexoria(Module),
// vxReady after the first drawn frame, _vx_command / vxCommandDone, _vx_lifecycle, vxStorageState. It draws
// a few boxes where the game's gift button, guide holes and card cell are, so the page, the service worker
// and the browser test's touches can be worked on without emscripten (VX_WEB_STUB=1 ./scripts/web).
// It is not the game: the browser test's comparison with the native render fails on it.
(function () {
  'use strict';
  // Boxes in the game's 1080 x 2400 layout (screenshot pixels), as the native driver's `where` answers.
  const GIFT = { x: 239, y: 1440, w: 602, h: 183 };
  const HOLES = [{ x: 295, y: 121, w: 350, h: 146 }, { x: 600, y: 121, w: 350, h: 146 }, { x: 205, y: 1844, w: 670, h: 260 }];
  const CELL = { x: 154, y: 1011, w: 192, h: 182 };
  const KEY = 'vexoria-stub-record';

  window.createVexoria = function (Module) {
    const canvas = Module.canvas;
    const ctx = canvas.getContext('2d');
    const persistent = Module.vxStorageState === 'ok';
    let record = { hasGetNewPlayerReward: false, guideStep: 0, cash: 0, cardNum: 6 };
    if (persistent) {
      try {
        const saved = localStorage.getItem(KEY);
        if (saved) record = JSON.parse(saved);
      } catch (e) { /* keep the new record */ }
    }
    let play = null;
    let frame = 0;
    const frameWaiters = [];

    const panels = () => {
      if (!record.hasGetNewPlayerReward) return ['GetSingleCashPanel', 'MainMenu', 'MainPanel'];
      if (play) return play.paused ? ['GuidePanel', 'MainMenu', 'GamePanel'] : ['MainMenu', 'GamePanel'];
      return record.guideStep < 3 ? ['GuidePanel', 'MainMenu', 'MainPanel'] : ['MainMenu', 'MainPanel'];
    };
    const scale = () => canvas.width / 1080;
    const box = (b) => {
      const s = scale();
      const off = (canvas.height - 2400 * s) / 2;
      return { x: Math.round(b.x * s), y: Math.round(b.y * s + off), w: Math.round(b.w * s), h: Math.round(b.h * s) };
    };
    const inside = (b, x, y) => x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;

    function resize() {
      const r = canvas.getBoundingClientRect();
      canvas.width = Math.round(r.width * devicePixelRatio);
      canvas.height = Math.round(r.height * devicePixelRatio);
    }
    resize();
    window.addEventListener('resize', resize);

    function tap(x, y) {
      const shown = panels();
      if (shown[0] === 'GetSingleCashPanel' && inside(box(GIFT), x, y)) {
        record.hasGetNewPlayerReward = true;
      } else if (shown[0] === 'GuidePanel' && !play && inside(box(HOLES[record.guideStep]), x, y)) {
        record.guideStep += 1;
        if (record.guideStep === 3) play = { paused: true, rewards: [] };
      } else if (play && play.paused && inside(box(CELL), x, y)) {
        play.paused = false;
        play.rewards.push({ reward: 'Cash', amount: 150 });
        record.cash += 150;
      }
    }
    canvas.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
    canvas.addEventListener('touchend', (e) => {
      e.preventDefault();
      const r = canvas.getBoundingClientRect();
      for (const t of e.changedTouches) {
        tap((t.clientX - r.left) * canvas.width / r.width, (t.clientY - r.top) * canvas.height / r.height);
      }
    }, { passive: false });

    function draw() {
      ctx.fillStyle = '#2a0c4d';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      const shown = panels();
      ctx.fillStyle = '#22aa44';
      const mark = shown[0] === 'GetSingleCashPanel' ? GIFT : shown[0] === 'GuidePanel' ? (play ? CELL : HOLES[record.guideStep]) : null;
      if (mark) {
        const b = box(mark);
        ctx.fillRect(b.x, b.y, b.w, b.h);
      }
    }

    function loop() {
      draw();
      frame += 1;
      if (frame === 1 && Module.vxReady) Module.vxReady();
      while (frameWaiters.length && frameWaiters[0].at <= frame) frameWaiters.shift().done();
      requestAnimationFrame(loop);
    }

    function save() {
      if (persistent) localStorage.setItem(KEY, JSON.stringify(record));
    }

    function run(line) {
      const [name, ...rest] = line.trim().split(/\s+/);
      const arg = rest.join(' ');
      const field = { 'GetSingleCashPanel.saveButton': GIFT, 'GuidePanel.clickArea': play ? CELL : HOLES[record.guideStep] };
      switch (name) {
        case 'panels': return JSON.stringify(panels());
        case 'shown': return String(panels().includes(arg));
        case 'record': return JSON.stringify(record);
        case 'state': return JSON.stringify(play ? { gameState: 'Playing', shown: true, paused: play.paused, rewards: play.rewards } : { gameState: 'Unknow', shown: false });
        case 'where': {
          if (!field[arg] || !panels().includes(arg.split('.')[0])) throw new Error('panel "' + arg.split('.')[0] + '" is hidden');
          return JSON.stringify(box(field[arg]));
        }
        case 'frames':
        case 'wait': {
          const n = name === 'frames' ? Number(rest[0]) : Math.round(Number(rest[0]) * 60);
          if (!Number.isFinite(n) || n < 0) throw new Error(name + ' takes a number');
          return new Promise((done) => frameWaiters.push({ at: frame + n, done: () => done('') }));
        }
        default: throw new Error('unknown command "' + name + '"');
      }
    }

    Module._vx_command = (id, line) => {
      let out;
      try {
        out = run(line);
      } catch (e) {
        Module.vxCommandDone(id, 0, e.message);
        return;
      }
      Promise.resolve(out).then((text) => Module.vxCommandDone(id, 1, text));
    };
    Module._vx_lifecycle = (what) => {
      if (what === 0 || what === 2) save();
    };
    Module.ccall = (name, _ret, _types, args) => Module['_' + name](...args);
    requestAnimationFrame(loop);
    return Promise.resolve(Module);
  };
})();
