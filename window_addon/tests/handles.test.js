'use strict';
// Arbitrary values and buffers as window handles. Whatever it is given, pin
// answers a boolean and inspect null or a state, nothing throws and nothing
// crashes; both agree on whether a value names a window; and a handle of a
// known window, or of a view inside one, always names it, while one of no
// window never does. Each run has a random number, printed with every
// failure, that picks its cases: KAVREL_PROPERTY_RUN repeats a run, and
// KAVREL_PROPERTY_SECONDS runs for a time instead of a fixed number of
// cases (scripts/fuzz).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { addonPath, TestWindows } = require('./windows.js');

const addon = require(addonPath);
const run = Number(process.env.KAVREL_PROPERTY_RUN || Math.floor(Math.random() * 2 ** 31));
const seconds = Number(process.env.KAVREL_PROPERTY_SECONDS || 0);
const fixedCases = 1500;

// mulberry32: small, repeatable, good enough to pick cases.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

let x;
const ids = {};
before(async () => {
  x = await new TestWindows().start();
  ids.windows = [await x.window('plain'), await x.window('panel', 'utility'), await x.window('hidden', 'unmapped')];
  ids.views = [await x.child('view', 'plain'), await x.child('nested', 'view')];
  const gone = await x.window('gone');
  await x.ask('destroy gone');
  ids.none = [0, await x.root(), await x.orphan('orphan'), gone, 2 ** 32 + ids.windows[0], 2 ** 53 - 1];
});
after(() => x.stop());

function idBytes(id) {
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64LE(BigInt(id));
  return bytes;
}

// One case: a value, and what it must name: 'window', 'none', or 'any'
// (only agreement between pin and inspect is asked).
function makeCase(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const bytes = (n) => Buffer.from(Array.from({ length: n }, () => Math.floor(random() * 256)));
  const known = () => (random() < 0.7 ? pick(ids.windows) : pick(ids.views));
  // The handle bytes, then what they name.
  const content = () => pick([
    () => [idBytes(known()), 'window'],
    () => [idBytes(pick(ids.none)), 'none'],
    () => [idBytes(known() + Math.floor(random() * 64) - 32), 'any'],
    () => [bytes(8), 'any'],
  ])();
  const withTail = () => {
    const [head, names] = content();
    return [Buffer.concat([head, bytes(Math.floor(random() * 16))]), names];
  };
  return pick([
    () => [pick([undefined, null, true, false, 0, -1, NaN, Infinity, 2 ** 53, 10n ** 30n, '', 'window', Symbol('h')]), 'none'],
    () => [known(), 'none'],
    () => [String(known()), 'none'],
    () => [BigInt(known()), 'none'],
    () => [pick([{}, [], [1, 2, 3, 4, 5, 6, 7, 8], () => 1, new Map(), new Date(), Promise.resolve(), /x/]), 'none'],
    () => [new Proxy(idBytes(known()), {}), 'any'],
    () => [{ buffer: idBytes(known()).buffer, length: 8 }, 'none'],
    () => [idBytes(known()).buffer, 'any'],
    () => [bytes(Math.floor(random() * 8)), 'none'],
    () => [Buffer.alloc(8), 'none'],
    withTail,
    () => {
      // A handle that is a slice of a larger buffer: its own offset counts.
      const [head, names] = withTail();
      const before = bytes(1 + Math.floor(random() * 15));
      return [Buffer.concat([before, head]).subarray(before.length), names];
    },
    () => {
      const [head] = withTail();
      const copy = new ArrayBuffer(head.length);
      new Uint8Array(copy).set(head);
      return [pick([new Uint8Array(copy), new Uint32Array(copy, 0, 2), new Float64Array(copy, 0, 1), new DataView(copy)]), 'any'];
    },
  ])();
}

function check(value, names, random, where) {
  const flag = () => [true, false, undefined, 0, 'yes', null][Math.floor(random() * 6)];
  const pinned = addon.pin(value, flag(), flag());
  assert.equal(typeof pinned, 'boolean', where);
  const state = addon.inspect(value);
  assert.ok(state === null || (typeof state === 'object' && Object.keys(state).length === 6), where);
  assert.equal(pinned, state !== null, `${where}: pin and inspect agree`);
  if (names !== 'any') assert.equal(pinned, names === 'window', where);
  assert.equal(addon.expectedBehavior(value), 266577, where);
  assert.equal(addon.expectedLevel(value), 1000, where);
}

test('whatever the handle, false and null or a real window, and never a throw', () => {
  const random = generator(run);
  const end = Date.now() + seconds * 1000;
  let cases = 0;
  for (; seconds > 0 ? Date.now() < end : cases < fixedCases; ++cases) {
    const [value, names] = makeCase(random);
    check(value, names, random, `run ${run}, case ${cases}: ${names} ${String(value?.constructor?.name ?? typeof value)}`);
  }
  console.log(`# handles: run ${run}, ${cases} cases`);
});
