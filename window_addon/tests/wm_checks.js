'use strict';
// The window-manager matrix's checks, run under one window manager on the
// display in DISPLAY, with real client windows (an xterm and a GTK window)
// and the test client's own. Prints one JSON line: each check's cell,
// "ok", "limit: ..." (the window manager does not offer what the check needs,
// by its own _NET_SUPPORTED or as the matrix documents) or "FAIL: ...".
// Usage: node wm_checks.js WM_NAME
const { spawn } = require('node:child_process');
const path = require('node:path');
const { Lines, TestWindows, handle } = require('./windows.js');

const addon = require(process.env.KAVREL_WINDOW_ADDON);
const wm = process.argv[2];
const STICKY = String(0xffffffff);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the matrix documents as a window manager's own limitation, seen
// when the matrix was first run and told apart from the addon's faults.
const documented = {
  i3: {
    above: 'i3 keeps no window above the others',
    skip: 'i3 has no taskbar or pager hints',
    front: 'i3 tiles windows side by side: none is in front of another',
  },
  // Neither raised a window on any request short of activating it: not by
  // _NET_RESTACK_WINDOW from an application or a pager, with or without a
  // sibling, nor by a configure request.
  awesome: { skipPager: 'awesome offers no skip-pager state', front: 'awesome raises a window only when activating it' },
  fluxbox: { skipPager: 'fluxbox offers no skip-pager state', front: 'fluxbox raises a window only when activating it' },
};

const cells = {};
let supported = [];

function limitOr(check, reason, need) {
  const known = (documented[wm] || {})[check];
  if (known) return `limit: ${known}`;
  if (need && !need.some((atom) => supported.includes(atom))) return `limit: no ${need.join(' or ')} in _NET_SUPPORTED`;
  return `FAIL: ${reason}`;
}

// A client that prints its window's id on the descriptor 3 it is given.
async function spawnWindow(command, args) {
  const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const line = await new Lines(child.stdio[3]).next(20000);
  if (line === null) throw new Error(`${command} showed no window`);
  return { child, id: Number(line) };
}

// The window's pinned effects as the window manager shows them, waited for
// up to `ms`; the missing ones by name.
async function missingEffects(x, name, ms = 3000) {
  const missing = (p) => {
    const out = [];
    if (!p.states.includes('_NET_WM_STATE_ABOVE')) out.push('above');
    if (p.desktop !== STICKY && !p.states.includes('_NET_WM_STATE_STICKY')) out.push('allWorkspaces');
    if (!p.states.includes('_NET_WM_STATE_SKIP_TASKBAR')) out.push('skipTaskbar');
    if (!p.states.includes('_NET_WM_STATE_SKIP_PAGER')) out.push('skipPager');
    return out;
  };
  const settled = await x.propsWhen(name, (p) => missing(p).length === 0, ms);
  return missing(settled);
}

const effectNeeds = {
  above: ['above', ['_NET_WM_STATE_ABOVE']],
  allWorkspaces: ['allWorkspaces', ['_NET_WM_DESKTOP', '_NET_WM_STATE_STICKY']],
  skipTaskbar: ['skip', ['_NET_WM_STATE_SKIP_TASKBAR']],
  skipPager: ['skipPager', ['_NET_WM_STATE_SKIP_PAGER']],
};

// One cell for a set of missing effects: ok, the window manager's
// limitations, or the addon's fault.
function effectsCell(missing) {
  if (missing.length === 0) return 'ok';
  const cellsOf = missing.map((effect) => {
    const [check, need] = effectNeeds[effect];
    const known = (documented[wm] || {})[check] || (check === 'skipPager' && (documented[wm] || {}).skip);
    if (known) return `limit: ${known}`;
    if (!need.some((atom) => supported.includes(atom))) return `limit: no ${effect} in _NET_SUPPORTED`;
    return `FAIL: ${effect} missing`;
  });
  return cellsOf.find((c) => c.startsWith('FAIL')) || [...new Set(cellsOf)].join('; ');
}

async function run(name, check) {
  try {
    cells[name] = await check();
  } catch (error) {
    cells[name] = `FAIL: ${error.message}`;
  }
}

(async () => {
  const x = await new TestWindows().start();
  supported = (await x.ask('supported')).split(' ');
  const children = [];
  try {
    // Real clients: a GTK window, and an xterm named by its text view, the
    // way a host names a view inside its window.
    await run('pinGtk', async () => {
      const gtk = await spawnWindow('/usr/bin/python3', [path.join(__dirname, 'gtk_window.py'), 'kavrel-gtk', '100', '100']);
      children.push(gtk.child);
      await x.ask(`adopt ${gtk.id} gtk`);
      if (!addon.pin(handle(gtk.id))) return 'FAIL: pin gave false';
      return effectsCell(await missingEffects(x, 'gtk'));
    });
    await run('pinXterm', async () => {
      const xterm = await spawnWindow('xterm', ['-geometry', '40x8+400+100', '-e', 'sh', '-c', 'echo $WINDOWID >&3; exec sleep 600']);
      children.push(xterm.child);
      await x.ask(`adopt ${xterm.id} xterm`);
      if (!addon.pin(handle(xterm.id))) return 'FAIL: pin of the view gave false';
      const seen = addon.inspect(handle(xterm.id));
      if (!seen || seen.level !== 1000) return `FAIL: inspect gave ${JSON.stringify(seen)}`;
      return effectsCell(await missingEffects(x, 'xterm'));
    });

    // Above after another window is raised and focused.
    await run('staysAbove', async () => {
      await x.window('other', 120, 120, 300, 200);
      await x.ask('raise other');
      await sleep(300);
      if (await x.above('gtk', 'other')) return 'ok';
      return limitOr('above', 'a raised window covers the pinned one', ['_NET_WM_STATE_ABOVE']);
    });

    // Present on every workspace.
    await run('everyWorkspace', async () => {
      await x.switchTo(1);
      const there = await x.propsWhen('gtk', (p) => p.mapped, 1500);
      await x.switchTo(0);
      return there.mapped ? 'ok' : limitOr('allWorkspaces', 'not shown on the next workspace',
                                            ['_NET_WM_DESKTOP', '_NET_WM_STATE_STICKY']);
    });

    // Front without focus.
    await run('frontWithoutFocus', async () => {
      const id = await x.window('back', 500, 300, 200, 150);
      await x.window('cover', 520, 320, 200, 150);
      await x.ask('raise cover');
      await sleep(200);
      if (await x.above('back', 'cover')) return limitOr('front', 'the test could not put the window below');
      addon.pin(handle(id), false, true);
      await sleep(300);
      const focus = Number(await x.ask('focus'));
      if (focus === id) return 'FAIL: front focused the window';
      if (!(await x.above('back', 'cover'))) return limitOr('front', 'not brought to the front');
      return 'ok';
    });

    // A pin while withdrawn, kept when shown again.
    await run('pinWithdrawn', async () => {
      const id = await x.window('hidden', 600, 100, 200, 120);
      await x.hide('hidden');
      if (!addon.pin(handle(id))) return 'FAIL: pin gave false';
      await x.show('hidden');
      return effectsCell(await missingEffects(x, 'hidden'));
    });

    // A pin the moment the window is first shown.
    await run('pinWhenShown', async () => {
      const worst = [];
      for (let i = 0; i < 6; ++i) {
        const id = await x.window(`early${i}`, 'nowait', 200 + 20 * i, 400, 160, 100);
        addon.pin(handle(id));
        const missing = await missingEffects(x, `early${i}`);
        await sleep(100);
        const after = await missingEffects(x, `early${i}`, 0);
        if (after.length > worst.length) worst.splice(0, worst.length, ...after);
        if (missing.length > worst.length) worst.splice(0, worst.length, ...missing);
      }
      return effectsCell(worst);
    });

    // A window on another workspace and a minimised one are not seen.
    await run('inspectHidden', async () => {
      const id = await x.window('plain', 700, 500, 150, 100);
      await x.switchTo(1);
      await sleep(200);
      const away = addon.inspect(handle(id));
      await x.switchTo(0);
      await sleep(200);
      await x.ask('minimize plain');
      const shown = await x.propsWhen('plain', (p) => p.wmState === '3' || p.states.includes('_NET_WM_STATE_HIDDEN'), 1500);
      const minimised = addon.inspect(handle(id));
      const wrong = [];
      if (shown.wmState !== '3' && !shown.states.includes('_NET_WM_STATE_HIDDEN')) {
        if (!away || away.appVisible || away.occludedVisible) wrong.push(`on another workspace ${JSON.stringify(away)}`);
        return wrong.length ? `FAIL: ${wrong.join(', ')}` : 'limit: does not minimise windows';
      }
      if (!away || away.appVisible || away.occludedVisible) wrong.push(`on another workspace ${JSON.stringify(away)}`);
      if (!minimised || minimised.appVisible) wrong.push(`minimised ${JSON.stringify(minimised)}`);
      return wrong.length ? `FAIL: ${wrong.join(', ')}` : 'ok';
    });

    // One callback per switch; a switch there and straight back while the
    // host is busy is two.
    await run('watchSpaces', async () => {
      let calls = 0;
      addon.watchSpaces(() => { calls += 1; });
      await sleep(200);
      for (const d of [1, 2, 1, 0]) {
        await x.switchTo(d);
        await sleep(100);
      }
      await sleep(300);
      const plain = calls;
      calls = 0;
      x.process.stdin.write('desktop 1\ndesktop 0\n');
      const busyUntil = Date.now() + 400;
      while (Date.now() < busyUntil);  // the host's thread is busy
      await x.lines.next(5000);
      await x.lines.next(5000);
      await sleep(300);
      if (plain !== 4) return `FAIL: ${plain} calls for 4 switches`;
      if (calls !== 2) return `FAIL: ${calls} calls for a switch there and back while busy`;
      return 'ok';
    });
  } finally {
    for (const child of children) child.kill();
    x.stop();
  }
  console.log(JSON.stringify(cells));
  process.exit(0);
})().catch((error) => {
  console.log(JSON.stringify({ ...cells, error: `FAIL: ${error.message}` }));
  process.exit(0);
});
