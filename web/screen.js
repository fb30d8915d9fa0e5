// The DOS screen: draws the emulator's frames on the canvas and reads the
// text screen back from the last frame, cell by cell, in the emulator's own
// 8x16 font (font.bin, taken from the emulator when the page is built).
import {glyph} from './cp437.js';

const kColumns = 80;
const kRows = 25;
const kGlyphHeight = 16;

// Each glyph's 16 rows as a key; a blank's many codes read as the space.
function glyphTable(font) {
  const table = new Map();
  for (let c = 255; c >= 0; --c) table.set(font.subarray(c * 16, c * 16 + 16).join(','), c);
  table.set(new Array(16).fill(0).join(','), 0x20);
  return table;
}

function bitCount(b) {
  let n = 0;
  for (; b; b &= b - 1) ++n;
  return n;
}

export class Screen {
  constructor(canvas, font) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.font = font;
    this.table = glyphTable(font);
    this.frame = null;
    this.width = 0;
    this.height = 0;
    this.ci = null;
  }

  // Takes the frames of a new emulator, and no more of the one before; the
  // size comes with every frame, as the one announced at start-up can come
  // before anybody listens.
  attach(ci) {
    this.ci = ci;
    ci.events().onFrame((rgb, rgba) => {
      if (ci !== this.ci) return;  // a frame of an emulator that was stopped
      const width = ci.width();
      const height = ci.height();
      const pixels = rgba || rgb;
      if (!pixels || width * height === 0) return;
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
      }
      const image = this.context.createImageData(width, height);
      const step = pixels.length / (width * height);
      for (let i = 0, o = 0; o < image.data.length; i += step, o += 4) {
        image.data[o] = pixels[i];
        image.data[o + 1] = pixels[i + 1];
        image.data[o + 2] = pixels[i + 2];
        image.data[o + 3] = 255;
      }
      this.context.putImageData(image, 0, 0);
      this.frame = image.data;
      this.width = width;
      this.height = height;
    });
  }

  // The character in the cell whose top left pixel is x, y: the pixels not in
  // the cell's most frequent colour form its glyph, or, for a glyph that
  // covers most of its cell, those that are; a cell that matches no glyph
  // exactly (the cursor over it) is its nearest.
  cellAt(x, y) {
    const rows = [];
    const counts = new Map();
    const colours = [];
    for (let dy = 0; dy < kGlyphHeight; ++dy) {
      for (let dx = 0; dx < 8; ++dx) {
        const i = ((y + dy) * this.width + x + dx) * 4;
        const v = this.frame[i] << 16 | this.frame[i + 1] << 8 | this.frame[i + 2];
        colours.push(v);
        counts.set(v, (counts.get(v) || 0) + 1);
      }
    }
    let most = colours[0];
    for (const [v, n] of counts) if (n > counts.get(most)) most = v;
    for (let dy = 0; dy < kGlyphHeight; ++dy) {
      let bits = 0;
      for (let dx = 0; dx < 8; ++dx) if (colours[dy * 8 + dx] !== most) bits |= 0x80 >> dx;
      rows.push(bits);
    }
    const exact = this.table.get(rows.join(',')) ?? this.table.get(rows.map((b) => b ^ 0xff).join(','));
    if (exact !== undefined) return exact;
    let best = 0x20;
    let bestDistance = Infinity;
    for (let c = 0; c < 256; ++c) {
      let plain = 0;
      let inverse = 0;
      for (let dy = 0; dy < kGlyphHeight; ++dy) {
        const g = this.font[c * 16 + dy];
        plain += bitCount(g ^ rows[dy]);
        inverse += bitCount(g ^ rows[dy] ^ 0xff);
      }
      if (Math.min(plain, inverse) < bestDistance) {
        bestDistance = Math.min(plain, inverse);
        best = c;
      }
    }
    return best;
  }

  // The 25 rows of the text screen as Unicode, or no rows before the first frame.
  text() {
    if (!this.frame) return [];
    const cellWidth = Math.floor(this.width / kColumns);
    const cellHeight = Math.floor(this.height / kRows);
    if (cellWidth < 8 || cellHeight < kGlyphHeight) return [];
    const rows = [];
    for (let row = 0; row < kRows; ++row) {
      let s = '';
      for (let column = 0; column < kColumns; ++column) s += glyph(this.cellAt(column * cellWidth, row * cellHeight));
      rows.push(s);
    }
    return rows;
  }
}
