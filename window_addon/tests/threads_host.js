'use strict';
// A host for the thread tests: its main thread and four workers call every
// export without pause, each on the window it was last told of, and now and
// then replace the workspace callback with one of their own. Every callback,
// whichever thread's, is counted on the main thread.
// Standard input: "window ID" (the window to pin from now on), "stats"
// (answers "stats ROUNDS PINNED UNPINNED SWITCHES LONGEST_MS WRONG" over
// every thread since the last "stats": rounds of every export, rounds whose
// pin gave true, of those the ones whose inspect then read the window as not
// pinned, workspace callbacks, the longest single call, and results of the
// wrong kind, each also printed as "bad ..." on standard error), "exit".
const { Worker, isMainThread, parentPort } = require('node:worker_threads');

const addon = require(process.env.KAVREL_WINDOW_ADDON);
const workers = 4;

function handle(id) {
  const buffer = Buffer.alloc(8);
  buffer.writeBigUInt64LE(BigInt(id));
  return buffer;
}

const keys = 'level,behavior,hidesOnDeactivate,canHide,appVisible,occludedVisible';

// Calls every export once, on window `id`, and says how it went.
function round(id) {
  const outcome = { rounds: 1, pinned: 0, unpinned: 0, longest: 0, wrong: [] };
  const timed = (call) => {
    const start = process.hrtime.bigint();
    const result = call();
    outcome.longest = Math.max(outcome.longest, Number(process.hrtime.bigint() - start) / 1e6);
    return result;
  };
  const pinned = timed(() => addon.pin(handle(id), true, false));
  if (typeof pinned !== 'boolean') outcome.wrong.push(`pin gave ${pinned}`);
  if (pinned) outcome.pinned = 1;
  const seen = timed(() => addon.inspect(handle(id)));
  if (seen !== null && Object.keys(seen).join(',') !== keys) outcome.wrong.push(`inspect gave ${JSON.stringify(seen)}`);
  // Every thread pins the same way: once pinned, a window reads as pinned.
  if (seen !== null && pinned && (seen.level !== 1000 || seen.behavior !== 266577)) outcome.unpinned = 1;
  if (timed(() => addon.pin(Buffer.alloc(8))) !== false) outcome.wrong.push('pin of nothing was not false');
  if (timed(() => addon.inspect(Buffer.alloc(8))) !== null) outcome.wrong.push('inspect of nothing was not null');
  if (addon.expectedLevel() !== 1000 || addon.expectedBehavior() !== 266577) outcome.wrong.push('expected values');
  return outcome;
}

function add(totals, outcome) {
  totals.rounds += outcome.rounds;
  totals.pinned += outcome.pinned;
  totals.unpinned += outcome.unpinned;
  totals.longest = Math.max(totals.longest, outcome.longest);
  totals.wrong.push(...outcome.wrong);
}

const empty = () => ({ rounds: 0, pinned: 0, unpinned: 0, longest: 0, wrong: [] });

// Rounds on the event loop, so that messages and callbacks get their turn;
// every 40th round replaces the workspace callback.
function hammer(state, onSwitch, report) {
  let count = 0;
  const step = () => {
    if (state.id !== 0) {
      report(round(state.id));
      if (++count % 40 === 0) addon.watchSpaces(onSwitch);
    }
    setImmediate(step);
  };
  step();
}

if (isMainThread) {
  let totals = empty();
  let switches = 0;
  const state = { id: 0 };
  const threads = [];
  for (let i = 0; i < workers; ++i) {
    const worker = new Worker(__filename);
    worker.on('message', (m) => {
      if (m === 'switched') switches += 1;
      else add(totals, m);
    });
    worker.on('error', (e) => { console.error(`bad worker: ${e.stack}`); });
    threads.push(worker);
  }
  addon.watchSpaces(() => { switches += 1; });
  hammer(state, () => { switches += 1; }, (outcome) => add(totals, outcome));
  require('node:readline').createInterface({ input: process.stdin }).on('line', (line) => {
    const [command, value] = line.split(' ');
    if (command === 'window') {
      state.id = Number(value);
      for (const worker of threads) worker.postMessage(state.id);
      console.log('ok');
    } else if (command === 'stats') {
      const t = totals;
      for (const w of t.wrong) console.error(`bad ${w}`);
      console.log(`stats ${t.rounds} ${t.pinned} ${t.unpinned} ${switches} ${t.longest.toFixed(1)} ${t.wrong.length}`);
      totals = empty();
      switches = 0;
    } else if (command === 'exit') {
      process.exit(0);
    }
  });
  console.log('ready');
} else {
  const state = { id: 0 };
  parentPort.on('message', (id) => { state.id = id; });
  // Workers report in batches: a message a round would swamp the main thread.
  let batch = empty();
  setInterval(() => {
    parentPort.postMessage(batch);
    batch = empty();
  }, 50);
  hammer(state, () => parentPort.postMessage('switched'), (outcome) => add(batch, outcome));
}
