// Reads a Chrome trace (puppeteer's page.tracing) and says where a page's frames go: how busy each thread of
// each process was, the longest events of the busiest threads, and the page's own frame parts (the
// performance measures the game makes with `?profile`: update, draw, present).
//
//   node trace-summary.mjs TRACE.json
export function summarise(trace) {
  const events = Array.isArray(trace) ? trace : trace.traceEvents;
  const names = new Map();
  const processes = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.name === 'process_name') processes.set(e.pid, e.args.name);
  }
  const complete = events.filter((e) => e.ph === 'X' && typeof e.dur === 'number');
  if (!complete.length) return { seconds: 0, threads: [], measures: {} };
  const start = Math.min(...complete.map((e) => e.ts));
  const end = Math.max(...complete.map((e) => e.ts + e.dur));
  const seconds = (end - start) / 1e6;
  // A thread's busy time: the union of its top-level tasks (the task runner's own events, some nested).
  const tasks = new Map();
  const byName = new Map();
  for (const e of complete) {
    const key = `${e.pid}:${e.tid}`;
    if (/toplevel/.test(e.cat)) {
      if (!tasks.has(key)) tasks.set(key, []);
      tasks.get(key).push([e.ts, e.ts + e.dur]);
    }
    if (!byName.has(key)) byName.set(key, new Map());
    const m = byName.get(key);
    const item = m.get(e.name) || { total: 0, count: 0, max: 0 };
    item.total += e.dur;
    item.count += 1;
    item.max = Math.max(item.max, e.dur);
    m.set(e.name, item);
  }
  const busy = new Map();
  for (const [key, spans] of tasks) {
    spans.sort((a, b) => a[0] - b[0]);
    let total = 0;
    let [from, to] = spans[0];
    for (const [a, b] of spans.slice(1)) {
      if (a > to) {
        total += to - from;
        [from, to] = [a, b];
      } else to = Math.max(to, b);
    }
    busy.set(key, total + (to - from));
  }
  const threads = [...busy.entries()]
    .map(([key, us]) => ({
      thread: `${processes.get(Number(key.split(':')[0])) || 'process'} / ${names.get(key) || key}`,
      busyPercent: Math.round((us / 1e6 / seconds) * 100),
      top: [...byName.get(key).entries()]
        .filter(([n]) => !/RunTask|ThreadControllerImpl|ThreadPool_RunTask/.test(n))
        .sort((a, b) => b[1].total - a[1].total)
        .slice(0, 6)
        .map(([n, v]) => `${n} ${(v.total / 1000).toFixed(0)} ms in ${v.count} (longest ${(v.max / 1000).toFixed(1)})`),
    }))
    .sort((a, b) => b.busyPercent - a.busyPercent)
    .slice(0, 6);
  return { seconds: Number(seconds.toFixed(2)), threads };
}

// Median and slowest of each named performance measure ([{name, duration}]).
export function measureFigures(entries) {
  const out = {};
  for (const { name, duration } of entries) (out[name] ||= []).push(duration);
  for (const [name, values] of Object.entries(out)) {
    values.sort((a, b) => a - b);
    out[name] = { frames: values.length, median: Number(values[Math.floor(values.length / 2)].toFixed(2)),
      slowest: Number(values[values.length - 1].toFixed(2)) };
  }
  return out;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const fs = await import('node:fs');
  console.log(JSON.stringify(summarise(JSON.parse(fs.readFileSync(process.argv[2], 'utf8'))), null, 1));
}
