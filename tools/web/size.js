'use strict';
// node size.js DIR: what the folder weighs on a static host, its bytes as
// they are and with each file gzipped at level 9 (as a host that compresses
// would send them). Also a module: size(dir).
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function files(dir) {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? files(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}

function size(dir) {
  const all = files(dir);
  return {
    files: all.length,
    bytes: all.reduce((sum, f) => sum + fs.statSync(f).size, 0),
    gzipped: all.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(f), {level: 9}).length, 0),
  };
}

if (require.main === module) {
  const dir = process.argv[2];
  const s = size(dir);
  console.log(`${dir}: ${s.bytes} bytes, ${s.gzipped} gzipped (${s.files} files)`);
}

module.exports = {size};
