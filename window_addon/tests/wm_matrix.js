'use strict';
// The window-manager matrix: for each window manager named (all ten when
// none is), a private X display with that window manager, the checks of
// wm_checks.js in a host process of their own, and a row of the table.
// Exits 1 when a cell is a fault of the addon.
// Usage: node wm_matrix.js [WM...]; needs KAVREL_WINDOW_ADDON and
// KAVREL_TEST_WINDOWS, and the window managers installed (scripts/wm-matrix).
const { spawn, spawnSync } = require('node:child_process');
const path = require('node:path');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const managers = {
  openbox: ['openbox', '--sm-disable'],
  xfwm4: ['xfwm4', '--compositor=off'],
  fluxbox: ['fluxbox'],
  icewm: ['icewm'],
  i3: ['i3'],
  marco: ['marco', '--replace'],
  metacity: ['metacity', '--replace'],
  mutter: ['mutter', '--x11', '--replace'],
  awesome: ['awesome'],
  jwm: ['jwm'],
};

function xprop(display, ...args) {
  return spawnSync('xprop', ['-display', display, ...args], { encoding: 'utf8' }).stdout || '';
}

async function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-nolisten', 'tcp', '-screen', '0', '1280x800x24'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let number = '';
    server.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n')) resolve(`:${number.trim()}`);
    });
    server.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  return { server, display };
}

// The window manager, in a session bus of its own (some want one), once it
// has announced itself and its workspaces.
async function startManager(name, display) {
  const env = { ...process.env, DISPLAY: display };
  const wm = spawn('dbus-run-session', ['--', ...managers[name]], { stdio: 'ignore', env, detached: true });
  const end = Date.now() + 20000;
  for (;;) {
    const ready = /window id/.test(xprop(display, '-root', '_NET_SUPPORTING_WM_CHECK')) &&
                  /= \d+/.test(xprop(display, '-root', '_NET_NUMBER_OF_DESKTOPS'));
    if (ready) break;
    if (Date.now() > end) throw new Error(`${name} did not start`);
    await sleep(100);
  }
  if (name === 'i3') {
    // i3 makes workspaces as they are used: four, each with a window.
    const holders = spawn(process.env.KAVREL_TEST_WINDOWS, [], { stdio: ['pipe', 'pipe', 'ignore'], env });
    const ids = [];
    holders.stdout.on('data', (d) => ids.push(...String(d).split('\n').filter((l) => /^\d+$/.test(l))));
    for (let i = 2; i <= 4; ++i) holders.stdin.write(`window holder${i} 0 0 50 50\n`);
    while (ids.length < 3 && Date.now() < end) await sleep(50);
    ids.forEach((id, i) => spawnSync('i3-msg', [`[id=${id}] move container to workspace number ${i + 2}`], { env }));
    spawnSync('i3-msg', ['workspace number 1'], { env });
    await sleep(300);
    wm.holders = holders;
  }
  return wm;
}

function stop(wm) {
  if (wm.holders) wm.holders.kill();
  try { process.kill(-wm.pid, 'SIGTERM'); } catch (_) { /* gone already */ }
}

async function row(name) {
  const { server, display } = await startDisplay();
  let wm = null;
  try {
    wm = await startManager(name, display);
    const checks = spawn(process.execPath, [path.join(__dirname, 'wm_checks.js'), name],
                         { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, DISPLAY: display } });
    let out = '';
    checks.stdout.on('data', (d) => { out += d; });
    const timer = setTimeout(() => checks.kill(), 180000);
    await new Promise((resolve) => checks.on('exit', resolve));
    clearTimeout(timer);
    const last = out.trim().split('\n').pop();
    try {
      return JSON.parse(last);
    } catch (_) {
      return { error: `FAIL: the checks ended without a result: ${last}` };
    }
  } catch (error) {
    return { error: `FAIL: ${error.message}` };
  } finally {
    if (wm) stop(wm);
    server.kill();
  }
}

(async () => {
  const names = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(managers);
  const rows = {};
  for (const name of names) {
    if (!managers[name]) throw new Error(`no window manager called ${name}`);
    rows[name] = await row(name);
    console.error(`${name}: ${JSON.stringify(rows[name])}`);
  }
  const columns = [...new Set(Object.values(rows).flatMap((r) => Object.keys(r)))];
  const short = (cell) => (cell === undefined ? '' : cell);
  console.log(`| window manager | ${columns.join(' | ')} |`);
  console.log(`|---|${columns.map(() => '---').join('|')}|`);
  for (const [name, cells] of Object.entries(rows)) {
    console.log(`| ${name} | ${columns.map((c) => short(cells[c])).join(' | ')} |`);
  }
  const faults = Object.values(rows).flatMap((r) => Object.values(r)).filter((c) => c.startsWith('FAIL'));
  console.log(faults.length ? `${faults.length} faults` : 'no faults of the addon');
  process.exit(faults.length ? 1 : 0);
})();
