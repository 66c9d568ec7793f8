'use strict';
const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const path = require('node:path');
const { addonPath, Lines, TestWindows } = require('./windows.js');

let x;
let desktop = 0;

before(async () => { x = await new TestWindows().start(); });
after(() => x.stop());
// A host whose test failed halfway is ended all the same: its unreleased
// watch would keep it, and this file, alive for good.
const hosts = [];
afterEach(() => { for (const host of hosts.splice(0)) host.process.kill(); });

// The window manager has four workspaces; each switch goes to the next.
async function switchWorkspace() {
  desktop = (desktop + 1) % 4;
  return x.switchTo(desktop);
}

class Host {
  constructor(scenario) {
    this.process = spawn(process.execPath, [path.join(__dirname, 'space_host.js'), scenario],
                         { stdio: ['pipe', 'pipe', 'pipe'] });
    this.lines = new Lines(this.process.stdout);
    this.errors = '';
    this.process.stderr.on('data', (d) => { this.errors += d; });
    hosts.push(this);
  }

  // Node.js starts and loads the addon: slow on a busy machine.
  ready() { return this.lines.next(20000); }

  send(command) { this.process.stdin.write(command + '\n'); }

  // The callbacks reported within `ms`, as "TAG this=... arguments=N".
  async calls(count, ms = 2000) {
    const calls = [];
    for (let i = 0; i < count; ++i) {
      const line = await this.lines.next(ms);
      if (line === null) break;
      calls.push(line.replace(/ at=\d+$/, '').replace(/^call /, ''));
    }
    return calls;
  }

  async noMoreCalls() { return (await this.lines.next(400)) === null; }

  async exit() {
    const exited = new Promise((resolve) => this.process.on('exit', resolve));
    this.send('exit');
    const status = await exited;
    assert.equal(this.errors, '');
    return status;
  }
}

const seen = (tag) => `${tag} this=global arguments=0`;

test('each switch calls the callback once, with the global object and no arguments', async () => {
  const host = new Host('plain');
  assert.equal(await host.ready(), 'ready undefined');
  for (let i = 0; i < 3; ++i) {
    await switchWorkspace();
    assert.deepEqual(await host.calls(1), [seen('a')]);
  }
  assert.ok(await host.noMoreCalls());
  assert.equal(await host.exit(), 0);
});

test('several quick switches give as many calls', async () => {
  const host = new Host('plain');
  assert.equal(await host.ready(), 'ready undefined');
  for (let i = 0; i < 6; ++i) await switchWorkspace();
  assert.deepEqual(await host.calls(6), Array(6).fill(seen('a')));
  assert.ok(await host.noMoreCalls());
  assert.equal(await host.exit(), 0);
});

test('only the newest callback is called', async () => {
  const host = new Host('replaced');
  assert.equal(await host.ready(), 'ready undefined undefined');
  await switchWorkspace();
  assert.deepEqual(await host.calls(1), [seen('b')]);
  assert.ok(await host.noMoreCalls());
  assert.equal(await host.exit(), 0);
});

test('switches made while the host could not run are each a call', async () => {
  const host = new Host('nothingFirst');
  assert.equal(await host.ready(), 'ready undefined');
  host.send('watch a');
  assert.equal(await host.lines.next(), 'result undefined');
  // Stopped as soon as the watch has begun, the host reads the workspace
  // only after every switch is done.
  const home = desktop;
  host.process.kill('SIGSTOP');
  await x.switchTo((home + 1) % 4);
  await x.switchTo(home);
  host.process.kill('SIGCONT');
  assert.deepEqual(await host.calls(2), [seen('a'), seen('a')], 'there and straight back');
  assert.ok(await host.noMoreCalls());
  host.process.kill('SIGSTOP');
  for (let i = 0; i < 3; ++i) await switchWorkspace();
  host.process.kill('SIGCONT');
  assert.deepEqual(await host.calls(3), Array(3).fill(seen('a')), 'three on');
  assert.ok(await host.noMoreCalls());
  assert.equal(await host.exit(), 0);
});

test('without an argument nothing is watched; a later callback still is', async () => {
  const host = new Host('nothingFirst');
  assert.equal(await host.ready(), 'ready undefined');
  await switchWorkspace();
  assert.ok(await host.noMoreCalls());
  host.send('watch c');
  assert.equal(await host.lines.next(), 'result undefined');
  await switchWorkspace();
  await switchWorkspace();
  assert.deepEqual(await host.calls(2), [seen('c'), seen('c')]);
  assert.ok(await host.noMoreCalls());
  assert.equal(await host.exit(), 0);
});

test('a number first reaches no one until a function follows', async () => {
  const host = new Host('numberFirst');
  assert.equal(await host.ready(), 'ready undefined');
  await switchWorkspace();
  assert.ok(await host.noMoreCalls());
  host.send('watch d');
  assert.equal(await host.lines.next(), 'result undefined');
  await switchWorkspace();
  assert.deepEqual(await host.calls(1), [seen('d')]);
  assert.ok(await host.noMoreCalls(), 'one observer, one call per switch');
  assert.equal(await host.exit(), 0);
});

test('a number after a function keeps the function', async () => {
  const host = new Host('numberAfter');
  assert.equal(await host.ready(), 'ready undefined undefined');
  await switchWorkspace();
  assert.deepEqual(await host.calls(1), [seen('a')]);
  assert.equal(await host.exit(), 0);
});

test('a worker that watched and ended leaves the process unharmed', async () => {
  const host = new Host('worker');
  assert.equal(await host.ready(), 'ready ');
  await switchWorkspace();
  await switchWorkspace();
  assert.ok(await host.noMoreCalls());
  host.send('watch e');
  assert.equal(await host.lines.next(), 'result undefined');
  await switchWorkspace();
  assert.deepEqual(await host.calls(1), [seen('e')]);
  assert.equal(await host.exit(), 0);
});

test('a callback replaced by a later one is let go', () => {
  // Each callback holds a megabyte: kept, 2,000 of them would be 2 GB.
  const script = `
    const addon = require(${JSON.stringify(addonPath)});
    let collected = 0;
    const registry = new FinalizationRegistry(() => { collected += 1; });
    (async () => {
      for (let i = 0; i < 2000; ++i) {
        const held = new Uint8Array(1 << 20);
        const callback = () => held.length;
        registry.register(callback, i);
        addon.watchSpaces(callback);
        if (i % 100 === 0) await new Promise((r) => setImmediate(r));
      }
      for (let round = 0; round < 100 && collected < 1999; ++round) {
        await new Promise((r) => setTimeout(r, 10));
        global.gc();
      }
      console.log(collected);
      process.exit(0);
    })();`;
  const run = spawnSync(process.execPath, ['--expose-gc', '-e', script], { encoding: 'utf8', timeout: 60000 });
  assert.equal(run.stderr, '');
  assert.equal(run.stdout.trim(), '1999', 'every callback but the last one is collected');
});
