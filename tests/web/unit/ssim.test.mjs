import { test } from 'node:test';
import assert from 'node:assert/strict';

import { ssim } from '../ssim.mjs';

// A 90 x 120 test card: a dark field with light boxes and a ramp, like a panel's buttons over a backdrop.
function screen({ boxes = true, noise = 0, shift = 0, seed = 1 } = {}) {
  const width = 90;
  const height = 120;
  const data = new Uint8ClampedArray(width * height * 4);
  let r = seed;
  const rand = () => ((r = (r * 1103515245 + 12345) % 2147483648) / 2147483648) * 2 - 1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const sx = x - shift;
      let v = 40 + (y * 60) / height;
      if (boxes && ((sx >= 10 && sx < 40 && y >= 20 && y < 50) || (sx >= 50 && sx < 80 && y >= 70 && y < 100))) v = 220;
      v += noise * rand();
      const i = (y * width + x) * 4;
      data[i] = data[i + 1] = data[i + 2] = v;
      data[i + 3] = 255;
    }
  }
  return { width, height, data };
}

test('structural similarity ranks what a renderer changes above what a missing panel changes', () => {
  const base = screen();
  const cases = [
    { name: 'the same image', other: base, min: 1, max: 1 },
    { name: 'pixel noise of a few levels', other: screen({ noise: 3, seed: 7 }), min: 0.9, max: 1 },
    { name: 'edges one pixel over', other: screen({ shift: 1 }), min: 0.9, max: 0.999 },
    { name: 'the boxes missing', other: screen({ boxes: false }), min: -1, max: 0.85 },
  ];
  for (const c of cases) {
    const { mean } = ssim(base, c.other, { window: 8, step: 4 });
    assert.ok(mean >= c.min - 1e-9 && mean <= c.max + 1e-9, `${c.name}: ${mean}`);
  }
  // Block averaging first (the pixel-ratio factor) forgives the one-pixel move more, not less.
  assert.ok(ssim(base, screen({ shift: 1 }), { factor: 3 }).mean > ssim(base, screen({ shift: 1 })).mean);
});

test('leaving out flat windows judges a small drawing by itself', () => {
  // A plain field with one box, against the same field with the box elsewhere: most windows are flat in both.
  const field = (at) => {
    const img = screen({ boxes: false });
    for (let y = 50; y < 66; y++) for (let x = at; x < at + 16; x++) img.data.fill(230, (y * 90 + x) * 4, (y * 90 + x) * 4 + 3);
    return img;
  };
  assert.ok(ssim(field(10), field(50)).mean > 0.8);
  const inked = ssim(field(10), field(50), { minVariance: 100 });
  assert.ok(inked.mean < 0.3 && inked.windows > 0, JSON.stringify(inked));
  assert.equal(ssim(field(10), field(10), { minVariance: 100 }).mean, 1);
});

test('the lowest window points at the change', () => {
  const changed = screen();
  for (let y = 100; y < 110; y++) for (let x = 5; x < 15; x++) changed.data[(y * 90 + x) * 4] = changed.data[(y * 90 + x) * 4 + 1] = 255;
  const { worst } = ssim(screen(), changed);
  assert.ok(worst.x >= 0 && worst.x <= 15 && worst.y >= 92 && worst.y <= 110, JSON.stringify(worst));
});

test('images of different sizes are refused', () => {
  const small = { width: 8, height: 8, data: new Uint8ClampedArray(256) };
  assert.throws(() => ssim(screen(), small), /differ in size/);
});
