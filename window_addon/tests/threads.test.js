'use strict';
// A host that calls every export from its main thread and four workers at
// once, while workspace callbacks are replaced, on a display of this test's
// own that stops answering for a while, then goes away, then comes back.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const path = require('node:path');
const { Lines, TestWindows } = require('./windows.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An X server of its own; the first picks a free display, a later one
// takes the same display again.
async function startServer(display) {
  const where = display === undefined ? ['-displayfd', '3'] : [display];
  const server = spawn('Xvfb', [...where, '-noreset', '-nolisten', 'tcp', '-screen', '0', '1280x800x24'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  if (display === undefined) {
    display = await new Promise((resolve) => {
      let number = '';
      server.stdio[3].on('data', (d) => {
        number += d;
        if (number.includes('\n')) resolve(`:${number.trim()}`);
      });
    });
  }
  const end = Date.now() + 10000;
  while (spawnSync('xprop', ['-display', display, '-root'], { stdio: 'ignore' }).status !== 0) {
    if (Date.now() > end) throw new Error(`Xvfb ${display} did not start`);
    await sleep(50);
  }
  return { server, display };
}

async function startWindowManager(display) {
  const wm = spawn('openbox', ['--sm-disable'], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  const end = Date.now() + 10000;
  for (;;) {
    const check = spawnSync('xprop', ['-display', display, '-root', '_NET_SUPPORTING_WM_CHECK'], { encoding: 'utf8' });
    if (/window id/.test(check.stdout || '')) return wm;
    if (Date.now() > end) throw new Error('openbox did not start');
    await sleep(50);
  }
}

// Many rounds, every pin taken and read back as pinned, nothing of the wrong kind.
function assertHealthy(s) {
  assert.ok(s.rounds > 20 && s.pinned === s.rounds && s.unpinned === 0 && s.wrong === 0, JSON.stringify(s));
}

class ThreadsHost {
  constructor(display) {
    this.process = spawn(process.execPath, [path.join(__dirname, 'threads_host.js')],
                         { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: display } });
    this.lines = new Lines(this.process.stdout);
    this.errors = '';
    this.process.stderr.on('data', (d) => { this.errors += d; });
  }

  // Liveness only: each call's own wait is checked against its bound below.
  async ask(command, ms = 30000) {
    this.process.stdin.write(command + '\n');
    const answer = await this.lines.next(ms);
    assert.notEqual(answer, null, `the host did not answer "${command}": ${this.errors}`);
    return answer;
  }

  async stats() {
    const [rounds, pinned, unpinned, switches, longest, wrong] = (await this.ask('stats')).split(' ').slice(1).map(Number);
    return { rounds, pinned, unpinned, switches, longest, wrong };
  }

  // Statistics taken over `ms` from now.
  async statsOver(ms) {
    await this.stats();
    await sleep(ms);
    return this.stats();
  }
}

test('five threads call every export at once, through a display that stalls, goes away and comes back',
     { timeout: 240000 }, async () => {
  let { server, display } = await startServer();
  let wm = await startWindowManager(display);
  process.env.DISPLAY = display;
  let x = await new TestWindows().start();
  const host = new ThreadsHost(display);
  try {
    assert.equal(await host.lines.next(20000), 'ready', host.errors);
    assert.equal(await host.ask(`window ${await x.window('hammered', 50, 50, 200, 150)}`), 'ok');

    // Healthy: every pin takes, and each switch is called back exactly once,
    // whichever thread's callback is the current one.
    let s = await host.statsOver(500);
    assertHealthy(s);
    await host.stats();
    for (const desktop of [1, 2, 3, 0]) {
      await x.switchTo(desktop);
      await sleep(150);
    }
    await sleep(300);
    s = await host.stats();
    assert.equal(s.switches, 4, JSON.stringify(s));
    assert.equal(s.wrong, 0);

    // Stalled: the server stops answering; no call waits long, results
    // stay of their kind, and all is well again once it answers.
    server.kill('SIGSTOP');
    s = await host.statsOver(1500);
    server.kill('SIGCONT');
    assert.equal(s.wrong, 0, host.errors);
    assert.ok(s.longest < 3000, `a call waited ${s.longest} ms on a stopped display`);
    await sleep(700);
    s = await host.statsOver(500);
    assertHealthy(s);

    // Gone: the host lives on, and every call gives false or null.
    server.kill('SIGKILL');
    x.stop();
    wm.kill();
    await sleep(500);
    s = await host.statsOver(1000);
    assert.ok(s.rounds > 20 && s.pinned === 0 && s.wrong === 0, JSON.stringify(s));

    // Back: pins take again, and the watch calls again.
    ({ server } = await startServer(display));
    wm = await startWindowManager(display);
    x = await new TestWindows().start();
    assert.equal(await host.ask(`window ${await x.window('again', 60, 60, 200, 150)}`), 'ok');
    await sleep(500);
    s = await host.statsOver(500);
    assertHealthy(s);
    // The observer tries again within a few seconds.
    let heard = false;
    for (let i = 1; i <= 8 && !heard; ++i) {
      await x.switchTo(i % 4);
      await sleep(1000);
      heard = (await host.stats()).switches > 0;
    }
    assert.ok(heard, 'no callback after the display came back');
    await x.switchTo(0);
    await sleep(300);
    await host.stats();
    for (const desktop of [2, 1, 0]) {
      await x.switchTo(desktop);
      await sleep(150);
    }
    await sleep(300);
    s = await host.stats();
    assert.equal(s.switches, 3, JSON.stringify(s));
    assert.equal(s.wrong, 0);

    const exited = new Promise((resolve) => host.process.on('exit', (code, signal) => resolve({ code, signal })));
    host.process.stdin.write('exit\n');
    assert.deepEqual(await exited, { code: 0, signal: null });
    assert.equal(host.errors, '');
  } finally {
    host.process.kill('SIGKILL');
    x.stop();
    wm.kill();
    server.kill('SIGCONT');
    server.kill();
  }
});
