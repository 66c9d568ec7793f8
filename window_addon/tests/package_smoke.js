'use strict';
// Loads the addon as a host does, by the module name or path given, resolved
// from the working directory (the host's project), and drives every export
// against a real window under the window manager. The package tests run it
// under each Node.js version the package supports, so it uses nothing newer
// than the oldest of them offers.
const assert = require('assert');
const path = require('path');
const { TestWindows, handle } = require('./windows.js');

const name = process.argv[2];
const resolved = require.resolve(name, { paths: [process.cwd()] });
const addon = require(resolved);

const STICKY = String(0xffffffff);

(async () => {
  const x = await new TestWindows().start();
  try {
    const id = await x.window('host', 60, 60, 240, 160);
    assert.deepStrictEqual(addon.inspect(handle(id)), {
      level: 0, behavior: 0, hidesOnDeactivate: false, canHide: true, appVisible: true, occludedVisible: true,
    });
    assert.strictEqual(addon.pin(handle(id), true, true), true);
    const state = addon.inspect(handle(id));
    assert.strictEqual(state.level, addon.expectedLevel());
    assert.strictEqual(state.behavior, addon.expectedBehavior());
    assert.deepStrictEqual([state.level, state.behavior], [1000, 266577]);
    const shown = await x.propsWhen('host', (p) => p.states.includes('_NET_WM_STATE_ABOVE') && p.desktop === STICKY);
    for (const s of ['_NET_WM_STATE_ABOVE', '_NET_WM_STATE_SKIP_TASKBAR', '_NET_WM_STATE_SKIP_PAGER']) {
      assert.ok(shown.states.includes(s), `${s} in ${shown.states}`);
    }
    assert.strictEqual(shown.desktop, STICKY);
    assert.strictEqual(addon.pin(Buffer.alloc(8)), false);
    assert.strictEqual(addon.inspect(Buffer.alloc(8)), null);

    let switches = 0;
    assert.strictEqual(addon.watchSpaces(() => { switches += 1; }), undefined);
    for (const desktop of [1, 0]) {
      const before = switches;
      await x.switchTo(desktop);
      const end = Date.now() + 3000;
      while (switches === before && Date.now() < end) await new Promise((r) => setTimeout(r, 10));
    }
    await new Promise((r) => setTimeout(r, 100));
    assert.strictEqual(switches, 2, 'one call for each of two workspace switches');
  } finally {
    x.stop();
  }
  const loaded = Object.keys(require.cache).find((file) => file.endsWith('.node'));
  console.log(`node ${process.version} (Node-API ${process.versions.napi}): ${path.relative(process.cwd(), loaded)} pins, inspects and watches`);
  process.exit(0);
})().catch((error) => {
  console.error(`node ${process.version}: ${(error && error.stack) || error}`);
  process.exit(1);
});
