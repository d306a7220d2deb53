// Structural similarity (SSIM, Wang et al. 2004) of two RGBA images on their luminance, for comparing the
// page's screenshot with the native software render of the same moment.

// Rec. 601 luma of an RGBA buffer, averaged over factor x factor blocks (a phone screenshot at pixel ratio 3
// compares at its CSS pixels, where one pixel of anti-aliasing difference between renderers stops counting).
export function luminance({ width, height, data }, factor = 1) {
  const w = Math.floor(width / factor);
  const h = Math.floor(height / factor);
  const out = new Float64Array(w * h);
  const n = factor * factor;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      let sum = 0;
      for (let dy = 0; dy < factor; dy++) {
        let i = ((y * factor + dy) * width + x * factor) * 4;
        for (let dx = 0; dx < factor; dx++, i += 4) sum += 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
      }
      out[y * w + x] = sum / n;
    }
  }
  return { width: w, height: h, values: out };
}

// Summed-area table with one row and column of zeros in front.
function integral(values, w, h, f) {
  const t = new Float64Array((w + 1) * (h + 1));
  for (let y = 0; y < h; y++) {
    let row = 0;
    for (let x = 0; x < w; x++) {
      row += f(values, y * w + x);
      t[(y + 1) * (w + 1) + x + 1] = t[y * (w + 1) + x + 1] + row;
    }
  }
  return t;
}

// Mean SSIM over square windows of `window` pixels moved by `step`; 1 means identical. Both images must have
// the same size. Returns the mean and the lowest window's score, with where it is (for a failure's message).
// With `minVariance`, windows flat in both images (luminance variance below it) are left out, so a line of
// text on a plain box is judged by its letters, not by the box around them.
export function ssim(a, b, { factor = 1, window = 8, step = 4, minVariance = 0 } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`images differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const la = luminance(a, factor);
  const lb = luminance(b, factor);
  const { width: w, height: h } = la;
  if (w < window || h < window) throw new Error(`images smaller than one ${window}-pixel window`);
  const A = la.values;
  const B = lb.values;
  const sa = integral(A, w, h, (v, i) => v[i]);
  const sb = integral(B, w, h, (v, i) => v[i]);
  const saa = integral(A, w, h, (v, i) => v[i] * v[i]);
  const sbb = integral(B, w, h, (v, i) => v[i] * v[i]);
  const sab = integral(A, w, h, (v, i) => A[i] * B[i]);
  const C1 = (0.01 * 255) ** 2;
  const C2 = (0.03 * 255) ** 2;
  const n = window * window;
  const W = w + 1;
  const box = (t, x, y) => t[(y + window) * W + x + window] - t[y * W + x + window] - t[(y + window) * W + x] + t[y * W + x];
  let total = 0;
  let count = 0;
  let worst = { score: Infinity, x: 0, y: 0 };
  for (let y = 0; y + window <= h; y += step) {
    for (let x = 0; x + window <= w; x += step) {
      const ma = box(sa, x, y) / n;
      const mb = box(sb, x, y) / n;
      const va = Math.max(box(saa, x, y) / n - ma * ma, 0);
      const vb = Math.max(box(sbb, x, y) / n - mb * mb, 0);
      // Only windows with something drawn in either image, when asked (a line of text on a plain box).
      if (Math.max(va, vb) < minVariance) continue;
      const cov = box(sab, x, y) / n - ma * mb;
      const s = ((2 * ma * mb + C1) * (2 * cov + C2)) / ((ma * ma + mb * mb + C1) * (va + vb + C2));
      total += s;
      count += 1;
      if (s < worst.score) worst = { score: s, x: x * factor, y: y * factor };
    }
  }
  return { mean: count ? total / count : 1, worst, windows: count };
}
