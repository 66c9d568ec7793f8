'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { addonPath, handle, TestWindows } = require('./windows.js');

const addon = require(addonPath);
let x;

before(async () => { x = await new TestWindows().start(); });
after(() => x.stop());

const pinnedState = {
  level: 1000, behavior: 266577, hidesOnDeactivate: false, canHide: false, appVisible: true, occludedVisible: true,
};

// What inspect reports of a window just pinned, once the window manager has
// shown it on every workspace and lifted it above the windows it placed it
// under, in its own time.
async function inspectOnceLifted(h) {
  let state = addon.inspect(h);
  for (let i = 0; i < 100 && state && !state.occludedVisible; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    state = addon.inspect(h);
  }
  return state;
}

test('the module exports its five functions in order', () => {
  assert.deepEqual(Object.keys(addon), ['pin', 'inspect', 'expectedBehavior', 'expectedLevel', 'watchSpaces']);
  assert.equal(addon.expectedBehavior(), 266577);
  assert.equal(addon.expectedLevel(), 1000);
  assert.equal(addon.expectedBehavior(1, 'two', {}), 266577);
  assert.equal(addon.expectedLevel(null), 1000);
});

test('what names no window gives false and null', async () => {
  await x.window('bystander');
  const root = await x.root();
  const bad = [
    ['a string', 'window'], ['a number', 42], ['an object', {}], ['seven bytes', Buffer.alloc(7)],
    ['eight zero bytes', Buffer.alloc(8)], ['an id of no window', handle(0x1fffff0)], ['the root window', handle(root)],
    ['an id beyond 32 bits', handle(2n ** 40n)], ['a typed array', new Uint8Array(8).fill(1)],
  ];
  assert.equal(addon.pin(), false);
  assert.equal(addon.inspect(), null);
  for (const [name, value] of bad) {
    assert.equal(addon.pin(value), false, name);
    assert.equal(addon.pin(value, true, true), false, name);
    assert.equal(addon.inspect(value), null, name);
  }
  assert.equal((await x.props('bystander')).states.length, 0);
});

test('pin sets level and behaviour, turns hiding off, and the window manager shows it', async () => {
  const id = await x.window('plain', 40, 40, 200, 120);
  assert.deepEqual(addon.inspect(handle(id)), {
    level: 0, behavior: 0, hidesOnDeactivate: false, canHide: true, appVisible: true, occludedVisible: true,
  });
  assert.equal(addon.pin(handle(id)), true);
  const state = await inspectOnceLifted(handle(id));
  assert.deepEqual(Object.keys(state), ['level', 'behavior', 'hidesOnDeactivate', 'canHide', 'appVisible', 'occludedVisible']);
  assert.deepEqual(state, pinnedState);
  const shown = await x.propsWhen('plain', (p) => p.states.includes('_NET_WM_STATE_ABOVE') && p.desktop !== 'none');
  for (const s of ['_NET_WM_STATE_ABOVE', '_NET_WM_STATE_SKIP_TASKBAR', '_NET_WM_STATE_SKIP_PAGER']) {
    assert.ok(shown.states.includes(s), `${s} in ${shown.states}`);
  }
  assert.equal(shown.desktop, String(0xffffffff));
  assert.equal(shown.input, '0', 'a plain window keeps its input hint');
});

const STICKY = String(0xffffffff);
const pinnedStates = ['_NET_WM_STATE_ABOVE', '_NET_WM_STATE_SKIP_TASKBAR', '_NET_WM_STATE_SKIP_PAGER'];
const showsPinned = (p) => p.mapped && p.desktop === STICKY && pinnedStates.every((s) => p.states.includes(s));

test('a window pinned while withdrawn is pinned when it is shown again', async () => {
  // Some window managers leave WM_STATE on a withdrawn window, as Withdrawn.
  for (const mark of ['', 'withdrawn']) {
    const name = `withdrawn${mark}`;
    const id = await x.window(name, 300, 300, 200, 120);
    await x.hide(name, mark);
    assert.equal(addon.pin(handle(id)), true);
    await x.show(name);
    const shown = await x.propsWhen(name, showsPinned);
    assert.ok(showsPinned(shown), `${mark || 'plain'}: ${JSON.stringify(shown)}`);
  }
});

test('a window pinned the moment it is shown stays pinned once the window manager has adopted it', async () => {
  for (let i = 0; i < 12; ++i) {
    const name = `early${i}`;
    const id = await x.window(name, 'nowait', 100 + 20 * i, 200, 160, 100);
    assert.equal(addon.pin(handle(id)), true);
    await x.propsWhen(name, showsPinned);
    await new Promise((r) => setTimeout(r, 50));
    const settled = await x.props(name);
    assert.ok(showsPinned(settled), `pin ${i}: ${JSON.stringify(settled)}`);
  }
});

test('pinning again writes nothing that already holds what it asks', async () => {
  const id = await x.window('repinned', 40, 300, 200, 120);
  assert.equal(addon.pin(handle(id)), true);
  await x.propsWhen('repinned', showsPinned);
  await new Promise((r) => setTimeout(r, 200));
  await x.writes('repinned');
  for (let i = 0; i < 100; ++i) addon.pin(handle(id));
  // The server takes requests of the addon's connection and the test
  // client's in its own order: what was written shows within a moment.
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await x.writes('repinned'), 0);
  addon.pin(handle(id), false);
  let written = 0;
  for (let i = 0; i < 50 && written === 0; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    written += await x.writes('repinned');
  }
  assert.ok(written > 0, 'lowering it writes its level');
});

test('ordering front keeps the user time where the window keeps it at zero', async () => {
  const id = await x.window('timed', 'unmapped', 'usertime', 600, 300, 200, 120);
  assert.equal(await x.usertime('timed'), '1000');
  assert.equal(addon.pin(handle(id), true, true), true);
  let time = await x.usertime('timed');
  for (let i = 0; i < 50 && time !== '0'; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    time = await x.usertime('timed');
  }
  assert.equal(time, '0');
});

test('the second and third arguments, and what is not a boolean', async () => {
  const id = await x.window('flags', 300, 60, 200, 120);
  const h = handle(id);
  assert.equal(addon.pin(h, false, false, 'ignored'), true);
  assert.deepEqual(await inspectOnceLifted(h), { ...pinnedState, level: 0 });
  await x.propsWhen('flags', (p) => !p.states.includes('_NET_WM_STATE_ABOVE'));
  assert.ok(!(await x.props('flags')).states.includes('_NET_WM_STATE_ABOVE'));
  assert.equal(addon.pin(h, 'no'), true);
  assert.equal(addon.inspect(h).level, 1000);
  assert.equal(addon.pin(h, 0), true);
  assert.equal(addon.inspect(h).level, 1000);
  assert.equal(addon.pin(h, false), true);
  assert.equal(addon.inspect(h).level, 0);
});

test('ordering front only when the third argument is true', async () => {
  // Pinned once and settled first: a window manager may raise a window that
  // it moves onto every workspace.
  const id = await x.window('back', 500, 300, 200, 150);
  addon.pin(handle(id), false);
  await x.propsWhen('back', (p) => p.desktop === String(0xffffffff));
  await x.window('front', 520, 320, 200, 150);
  assert.equal(await x.above('back', 'front'), false);
  addon.pin(handle(id), false, 1);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await x.above('back', 'front'), false, 'the number 1 is not true');
  addon.pin(handle(id), false, true);
  for (let i = 0; i < 50 && !(await x.above('back', 'front')); ++i) await new Promise((r) => setTimeout(r, 20));
  assert.equal(await x.above('back', 'front'), true);

  const hidden = await x.window('hidden', 'unmapped');
  assert.deepEqual(addon.inspect(handle(hidden)), {
    level: 0, behavior: 0, hidesOnDeactivate: false, canHide: true, appVisible: false, occludedVisible: false,
  });
  assert.equal(addon.pin(handle(hidden), undefined, true), true);
  const shown = await x.propsWhen('hidden', (p) => p.mapped);
  assert.equal(shown.mapped, true);
  assert.equal(addon.inspect(handle(hidden)).level, 1000);
});

test('a view pins its window; a view in no window names nothing', async () => {
  const id = await x.window('host', 60, 400, 240, 160);
  const view = await x.child('inner', 'host');
  assert.equal(addon.pin(handle(view, 16)), true);
  assert.deepEqual(await inspectOnceLifted(handle(id)), pinnedState);
  assert.deepEqual(await inspectOnceLifted(handle(view)), pinnedState);
  const orphan = await x.orphan('loose');
  assert.equal(addon.pin(handle(orphan)), false);
  assert.equal(addon.inspect(handle(orphan)), null);
});

test('a window being framed by the window manager is named by its handle, never the frame', async () => {
  const [id, frame] = await x.framed('framed');
  const view = await x.child('framedView', 'framed');
  assert.notEqual(addon.inspect(handle(view)), null);
  assert.equal(addon.pin(handle(view, 16)), true);
  assert.equal(addon.inspect(handle(id)).level, 1000);
  assert.equal(addon.inspect(handle(frame)).level, 0, 'the frame is left alone');
});

test('a panel also floats and takes the focus when clicked', async () => {
  const id = await x.window('panel', 'utility', 700, 60, 200, 100);
  assert.equal(addon.inspect(handle(id)).hidesOnDeactivate, true, 'a panel hides by default');
  assert.equal(addon.pin(handle(id)), true);
  assert.deepEqual(await inspectOnceLifted(handle(id)), pinnedState);
  assert.equal((await x.props('panel')).input, '1');
});

test('a window wholly covered is ordered in but not seen', async () => {
  const id = await x.window('covered', 900, 500, 100, 80);
  await x.window('cover', 880, 480, 160, 140);
  // The window manager shows the window and moves the cover into place in
  // its own time: on a loaded machine, more than two seconds.
  let state = addon.inspect(handle(id));
  for (let i = 0; i < 250 && (!state.appVisible || state.occludedVisible); ++i) {
    await new Promise((r) => setTimeout(r, 20));
    state = addon.inspect(handle(id));
  }
  assert.equal(state.appVisible, true);
  assert.equal(state.occludedVisible, false);
});

test('a window that has gone names nothing', async () => {
  const id = await x.window('doomed', 10, 10, 50, 50);
  await x.ask('destroy doomed');
  assert.equal(addon.pin(handle(id)), false);
  assert.equal(addon.inspect(handle(id)), null);
});

test('without a display every handle names nothing and nothing is printed', () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  const script = `
    const a = require(${JSON.stringify(addonPath)});
    const h = Buffer.alloc(8); h.writeBigUInt64LE(0x200001n);
    console.log(JSON.stringify([a.pin(h), a.pin(h, true, true), a.inspect(h), a.expectedLevel(), a.watchSpaces(() => {})]));
    process.exit(0);`;
  const run = spawnSync(process.execPath, ['-e', script], { env, encoding: 'utf8', timeout: 10000 });
  assert.equal(run.stderr, '');
  assert.equal(run.status, 0);
  assert.equal(run.stdout, '[false,false,null,1000,null]\n');
});
