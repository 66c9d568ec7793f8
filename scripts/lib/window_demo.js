'use strict';
// Pins a window that a small X client shows, the way a desktop host would
// pin its own, and prints what inspect reports before and after.
const { TestWindows, handle } = require('../../window_addon/tests/windows.js');
// The addon's npm package as the build lays it out, loaded as a host loads it.
const addon = require('../../build/npm/kavrel-window');

(async () => {
  const x = await new TestWindows().start();
  const id = await x.window('demo', 200, 150, 400, 300);
  const h = handle(id);
  console.log(`window 0x${id.toString(16)}`);
  console.log('inspect before pin:', JSON.stringify(addon.inspect(h)));
  console.log('pin:', addon.pin(h));
  console.log('inspect after pin: ', JSON.stringify(addon.inspect(h)));
  console.log('expected:          ', JSON.stringify({ level: addon.expectedLevel(), behavior: addon.expectedBehavior() }));
  const shown = await x.propsWhen('demo', (p) => p.desktop !== 'none' && p.states.length >= 3);
  console.log('the window manager shows:', shown.states.join(' '), `desktop ${shown.desktop}`);
  console.log('pin of a handle naming nothing:', addon.pin(Buffer.alloc(8)), '/ inspect:', addon.inspect(Buffer.alloc(8)));
  let switches = 0;
  addon.watchSpaces(() => { switches += 1; });
  for (let d of [1, 2, 0]) await x.switchTo(d);
  await new Promise((r) => setTimeout(r, 100));
  console.log(`workspace switches seen by watchSpaces: ${switches} of 3`);
  x.stop();
  process.exit(0);
})();
