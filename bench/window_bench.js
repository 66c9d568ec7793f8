'use strict';
// What the addon costs its host: the time to load it, pin and inspect per
// call, and the time from a workspace switch (the root's property change) to
// the callback running in JavaScript. Needs DISPLAY with a window manager
// (scripts/bench provides one) and the addon and test client paths in
// KAVREL_WINDOW_ADDON and KAVREL_TEST_WINDOWS. Prints figures only.
const { TestWindows, handle } = require('../window_addon/tests/windows.js');

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.round(p * (sorted.length - 1))];
}
const ms = (ns) => Number(ns) / 1e6;

(async () => {
  const loadStart = process.hrtime.bigint();
  const addon = require(process.env.KAVREL_WINDOW_ADDON);
  console.log(`load: ${ms(process.hrtime.bigint() - loadStart).toFixed(3)} ms`);

  const x = await new TestWindows().start();
  const id = await x.window('bench', 100, 100, 300, 200);
  const h = handle(id);
  for (const [name, call] of [['pin', () => addon.pin(h)], ['inspect', () => addon.inspect(h)]]) {
    const times = [];
    for (let i = 0; i < 500; ++i) {
      const start = process.hrtime.bigint();
      call();
      times.push(ms(process.hrtime.bigint() - start));
    }
    console.log(`${name}: median ${percentile(times, 0.5).toFixed(3)} ms, p95 ${percentile(times, 0.95).toFixed(3)} ms (500 calls)`);
  }

  let called = null;
  addon.watchSpaces(() => { called(process.hrtime.bigint()); });
  const idleBefore = process.cpuUsage();
  await new Promise((r) => setTimeout(r, 2000));
  const idle = process.cpuUsage(idleBefore);
  console.log(`watching, idle for 2 s: ${((idle.user + idle.system) / 1000).toFixed(1)} ms of CPU (the whole Node.js process)`);

  const latencies = [];
  for (let i = 1; i <= 300; ++i) {
    const arrived = new Promise((resolve) => { called = resolve; });
    const switched = await x.switchTo(i % 4);
    latencies.push(ms((await arrived) - switched));
  }
  console.log(`workspace switch to callback: median ${percentile(latencies, 0.5).toFixed(3)} ms, ` +
              `p95 ${percentile(latencies, 0.95).toFixed(3)} ms (300 switches)`);
  x.stop();
  process.exit(0);
})();
