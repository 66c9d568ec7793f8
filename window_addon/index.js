'use strict';
// The addon built for this platform and shipped in prebuilds/, or, where none
// fits, the one built from the sources when the package was installed.
module.exports = require('node-gyp-build')(__dirname);
