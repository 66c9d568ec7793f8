'use strict';
// The addon beside this file where it is shipped, or the one the project
// builds into build/bin.
const path = require('node:path');
const fs = require('node:fs');

const shipped = path.join(__dirname, 'kavrel_window.node');
module.exports = require(fs.existsSync(shipped) ? shipped : path.join(__dirname, '..', 'build', 'bin', 'kavrel_window.node'));
