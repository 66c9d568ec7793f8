'use strict';
// A host process for the workspace tests: loads the addon, runs one scenario
// of watchSpaces calls, and reports every callback on standard output as
// "call TAG this=global|other arguments=N at=NANOSECONDS". Commands on
// standard input: "watch TAG" and "watch-number" call watchSpaces again,
// "exit" ends the process (an unreleased thread-safe function keeps the
// event loop alive, so the process never ends by itself).
const readline = require('node:readline');
const { Worker } = require('node:worker_threads');

const addon = require(process.env.KAVREL_WINDOW_ADDON);

function callback(tag) {
  return function () {
    const self = this === globalThis ? 'global' : 'other';
    console.log(`call ${tag} this=${self} arguments=${arguments.length} at=${process.hrtime.bigint()}`);
    return 'ignored';
  };
}

const results = [];
const scenarios = {
  plain: () => results.push(addon.watchSpaces(callback('a'))),
  nothingFirst: () => results.push(addon.watchSpaces()),
  replaced: () => results.push(addon.watchSpaces(callback('a')), addon.watchSpaces(callback('b'))),
  numberFirst: () => results.push(addon.watchSpaces(5)),
  numberAfter: () => results.push(addon.watchSpaces(callback('a')), addon.watchSpaces(7)),
  worker: () => new Promise((resolve) => {
    const worker = new Worker(`
      const addon = require(${JSON.stringify(process.env.KAVREL_WINDOW_ADDON)});
      addon.watchSpaces(() => {});
      process.exit(0);`, { eval: true });
    worker.on('exit', resolve);
  }),
};

(async () => {
  await scenarios[process.argv[2]]();
  console.log(`ready ${results.map((r) => (r === undefined ? 'undefined' : typeof r)).join(' ')}`);
  readline.createInterface({ input: process.stdin }).on('line', (line) => {
    const [command, tag] = line.split(' ');
    if (command === 'watch') console.log(`result ${typeof addon.watchSpaces(callback(tag))}`);
    if (command === 'watch-number') console.log(`result ${typeof addon.watchSpaces(9)}`);
    if (command === 'exit') process.exit(0);
  });
})();
