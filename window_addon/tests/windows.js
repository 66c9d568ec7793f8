'use strict';
// For the addon's tests: the built addon, and a test X client that makes
// windows and switches workspaces on request (x11_test_windows.cpp). The
// package's smoke test loads it under the oldest Node.js the package supports,
// which knows no `node:` module names.
const { spawn } = require('child_process');
const readline = require('readline');

const addonPath = process.env.KAVREL_WINDOW_ADDON;
const clientPath = process.env.KAVREL_TEST_WINDOWS;

// The host's native window handle: the window id in the first 8 bytes,
// native byte order.
function handle(id, length = 8) {
  const buffer = Buffer.alloc(length);
  buffer.writeBigUInt64LE(BigInt(id));
  return buffer;
}

// Lines of a child's standard output, one promise at a time, with a time limit.
class Lines {
  constructor(stream) {
    this.queue = [];
    this.waiting = [];
    readline.createInterface({ input: stream }).on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(line);
      else this.queue.push(line);
    });
  }

  next(ms = 5000) {
    if (this.queue.length) return Promise.resolve(this.queue.shift());
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.waiting.splice(this.waiting.indexOf(done), 1);
        resolve(null);
      }, ms);
      const done = (line) => {
        clearTimeout(timer);
        resolve(line);
      };
      this.waiting.push(done);
    });
  }
}

class TestWindows {
  async start() {
    this.process = spawn(clientPath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = new Lines(this.process.stdout);
    const first = await this.lines.next();
    if (first !== 'ready') throw new Error(`test X client: ${first}`);
    return this;
  }

  async ask(command) {
    this.process.stdin.write(command + '\n');
    const answer = await this.lines.next(10000);
    if (answer === null || answer.startsWith('error')) throw new Error(`${command}: ${answer}`);
    return answer;
  }

  async window(name, ...options) { return Number(await this.ask(['window', name, ...options].join(' '))); }
  async child(name, parent) { return Number(await this.ask(`child ${name} ${parent}`)); }
  async orphan(name) { return Number(await this.ask(`orphan ${name}`)); }
  async framed(name) { return (await this.ask(`framed ${name}`)).split(' ').map(Number); }
  async root() { return Number(await this.ask('root')); }
  async above(name, other) { return (await this.ask(`above ${name} ${other}`)) === 'yes'; }
  async hide(name, mark = '') { return this.ask(`hide ${name} ${mark}`.trim()); }
  async show(name) { return this.ask(`show ${name}`); }
  async writes(name) { return Number(await this.ask(`writes ${name}`)); }
  async usertime(name) { return this.ask(`usertime ${name}`); }
  async switchTo(desktop) { return BigInt((await this.ask(`desktop ${desktop}`)).split(' ')[1]); }

  // What the window manager shows: its states, desktop, input hint, mapping.
  async props(name) {
    const words = (await this.ask(`props ${name}`)).split(' ');
    const at = (key) => words[words.indexOf(key) + 1];
    return {
      states: words.slice(1, words.indexOf('desktop')),
      desktop: at('desktop'),
      input: at('input'),
      mapped: at('mapped') === '1',
      wmState: at('wmstate'),
    };
  }

  // Waits for a window manager to carry out what it was asked.
  async propsWhen(name, settled, ms = 3000) {
    const end = Date.now() + ms;
    for (;;) {
      const props = await this.props(name);
      if (settled(props) || Date.now() > end) return props;
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  stop() { this.process.kill(); }
}

module.exports = { addonPath, clientPath, handle, Lines, TestWindows };
