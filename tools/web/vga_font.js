'use strict';
// node vga_font.js WASM FONT: writes the emulator's own 8x16 text font (256
// characters, 16 bytes each, top row first) into FONT, so that the page can
// read the characters back from the frames the emulator draws. The font is
// one of the module's data segments; the optimiser drops runs of zero bytes
// from them, so memory is laid out again from every segment before the font
// is looked for.
const fs = require('fs');

function readLeb(bytes, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const b = bytes[at.pos++];
    value += (b & 0x7f) * 2 ** shift;
    shift += 7;
    if (!(b & 0x80)) return value;
  }
}

// The active segments as [offset, bytes]; passive ones have no place.
function dataSegments(bytes) {
  const segments = [];
  const at = {pos: 8};
  while (at.pos < bytes.length) {
    const id = bytes[at.pos++];
    const size = readLeb(bytes, at);
    const end = at.pos + size;
    if (id === 11) {
      for (let n = readLeb(bytes, at); n > 0; --n) {
        const flags = readLeb(bytes, at);
        let offset = -1;
        if (flags === 2) readLeb(bytes, at);
        if (flags !== 1) {
          if (bytes[at.pos++] !== 0x41) throw new Error('a data segment whose offset is no constant');
          offset = readLeb(bytes, at);
          if (bytes[at.pos++] !== 0x0b) throw new Error('a data segment offset of more than a constant');
        }
        const length = readLeb(bytes, at);
        if (offset >= 0) segments.push([offset, bytes.subarray(at.pos, at.pos + length)]);
        at.pos += length;
      }
    }
    at.pos = end;
  }
  return segments;
}

// Character 01h (the face) and 'A' of the VGA font, which any PC font of
// this kind shares.
const kFace = [0, 0, 0x7e, 0x81, 0xa5, 0x81, 0x81, 0xbd, 0x99, 0x81, 0x81, 0x7e, 0, 0, 0, 0];
const kLetterA = [0, 0, 0x10, 0x38, 0x6c, 0xc6, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0xc6, 0, 0, 0, 0];

function findFont(memory) {
  const matches = (at, glyph) => glyph.every((b, i) => memory[at + i] === b);
  for (let at = 16; at + 4096 - 16 <= memory.length; ++at) {
    if (memory[at] !== 0 || memory[at + 2] !== 0x7e || !matches(at, kFace)) continue;
    const base = at - 16;
    if (matches(base + 0x41 * 16, kLetterA) && memory.subarray(base + 0x200, base + 0x210).every((b) => b === 0))
      return memory.slice(base, base + 4096);
  }
  return null;
}

const [wasm, out] = process.argv.slice(2);
const segments = dataSegments(new Uint8Array(fs.readFileSync(wasm)));
const size = Math.max(...segments.map(([offset, b]) => offset + b.length));
const memory = new Uint8Array(size);
for (const [offset, b] of segments) memory.set(b, offset);
const font = findFont(memory);
if (!font) {
  console.error(wasm + ': no 8x16 text font found in its data');
  process.exit(1);
}
fs.writeFileSync(out, font);
