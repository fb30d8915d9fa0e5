// Code page 437, the PC's characters: text typed into the page goes to DOS
// in it, and what DOS wrote or shows comes back through it.

// As the text screen shows them: 00h to 1Fh and 7Fh are symbols there.
const kGlyphs =
  '\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
  ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂' +
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»' +
  '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

const kByteOf = new Map();
for (let c = 0xff; c >= 0x01; --c) kByteOf.set(kGlyphs[c], c);
// The line and file controls stay themselves; a typed symbol of theirs
// (→ is 1Ah, the end of a DOS text file) cannot be written.
for (const c of [0x09, 0x0a, 0x0d, 0x1a]) kByteOf.delete(kGlyphs[c]);
kByteOf.set('\t', 0x09);

// The screen character c as Unicode.
export function glyph(c) {
  return c === 0 ? ' ' : kGlyphs[c];
}

// A text file's bytes as Unicode: tabs and line ends stay controls.
export function decodeText(bytes) {
  let s = '';
  for (const b of bytes) s += b === 0x09 || b === 0x0a || b === 0x0d ? String.fromCharCode(b) : glyph(b);
  return s;
}

// Text as a DOS text file: code page 437 with CR LF line ends and a line end
// after the last line; a character the code page lacks becomes '?'.
export function encodeText(text) {
  const lines = text.normalize('NFC').replace(/\r\n?/g, '\n').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const bytes = [];
  for (const line of lines) {
    for (const ch of line) bytes.push(kByteOf.get(ch) ?? 0x3f);
    bytes.push(0x0d, 0x0a);
  }
  return new Uint8Array(bytes);
}
