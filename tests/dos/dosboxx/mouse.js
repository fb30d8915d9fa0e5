'use strict';
// Mouse steps for a DOSBox-X run (the same steps as in DOSBox's X window, see
// mouse_steps.h): a step that needs the program ready waits by looking at the
// emulator's frames, never by sleeping. The text screen's frame is 720x400:
// 9 pixels a column (the font's 8 and a blank ninth), 16 a row. Motions are
// absolute, as parts of the frame's width and height.

const kCellWidth = 9;
const kCellHeight = 16;
// The standard VGA text colours.
const kPalette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
// Character 04h, the program's text pointer, in the 8x16 font.
const kDiamond = [0, 0, 0, 0, 0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0, 0, 0, 0, 0];
// X's button numbers, as the steps give them, to the emulator's: left 0, right 1, middle 2.
const kButtons = {1: 0, 2: 2, 3: 1};
// X key names to the emulator's key codes.
const kKeys = {Return: 257};

class Frames {
  constructor(ci) {
    this.ci = ci;
    this.pixels = null;
    ci.events().onFrame((rgb, rgba) => { this.pixels = rgb || rgba; });
  }

  get width() { return this.ci.width(); }
  get height() { return this.ci.height(); }

  at(x, y) {
    const bytes = this.pixels.length / (this.width * this.height);
    const i = (y * this.width + x) * bytes;
    return this.pixels[i] << 16 | this.pixels[i + 1] << 8 | this.pixels[i + 2];
  }

  has(column, row) {
    return this.pixels !== null && column >= 1 && row >= 1 && column * kCellWidth <= this.width &&
      row * kCellHeight <= this.height;
  }

  // The cell's pixels, the number of its colours, and a bit a pixel not in
  // its most frequent colour (the font's eight columns).
  cell(column, row) {
    const pixels = [];
    const counts = new Map();
    for (let y = 0; y < kCellHeight; ++y) {
      for (let x = 0; x < 8; ++x) {
        const v = this.at((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
        pixels.push(v);
        counts.set(v, (counts.get(v) || 0) + 1);
      }
    }
    let most = pixels[0];
    for (const [v, n] of counts) if (n > counts.get(most)) most = v;
    const shape = [];
    for (let y = 0; y < kCellHeight; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) if (pixels[y * 8 + x] !== most) bits |= 0x80 >> x;
      shape.push(bits);
    }
    return {pixels, colours: counts.size, shape};
  }

  pointerAt(column, row) {
    if (!this.has(column, row)) return false;
    const c = this.cell(column, row);
    return c.colours === 2 && c.shape.every((bits, y) => bits === kDiamond[y]);
  }

  pointerAnywhere() {
    for (let row = 1; row <= 25; ++row) {
      for (let column = 1; column <= 80; ++column) if (this.pointerAt(column, row)) return true;
    }
    return false;
  }

  hasColour(column, row, colour) {
    return this.has(column, row) && this.cell(column, row).pixels.includes(kPalette[colour]);
  }

  sameGlyph(column, row, likeColumn, likeRow) {
    if (!this.has(column, row) || !this.has(likeColumn, likeRow)) return false;
    const a = this.cell(column, row).shape;
    const b = this.cell(likeColumn, likeRow).shape;
    return a.some((bits) => bits !== 0) && a.every((bits, y) => bits === b[y]);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(seconds, stopped, seen) {
  const limit = Date.now() + seconds * 1000;
  while (!stopped() && Date.now() < limit) {
    if (seen()) return true;
    await sleep(20);
  }
  return false;
}

function describe(s) {
  const cell = s.column + ',' + s.row;
  switch (s.what) {
    case 'awaitPointer': return 'await the pointer';
    case 'point': return 'point at ' + cell;
    case 'press': return 'press button ' + s.value;
    case 'release': return 'release button ' + s.value;
    case 'type': return 'type ' + s.key;
    case 'awaitColour': return 'await colour ' + s.value + ' at ' + cell;
    case 'awaitSameGlyph': return 'await the glyph of ' + s.likeColumn + ',' + s.likeRow + ' at ' + cell;
  }
  return '?';
}

async function perform(ci, frames, s, seconds, stopped) {
  switch (s.what) {
    case 'awaitPointer':
      return waitFor(seconds, stopped, () => frames.pointerAnywhere());
    case 'point': {
      if (!await waitFor(seconds, stopped, () => frames.pointerAnywhere())) return false;
      // The middle of the cell, as parts of the screen.
      ci.sendMouseMotion(((s.column - 0.5) * kCellWidth) / frames.width, ((s.row - 0.5) * kCellHeight) / frames.height);
      return waitFor(seconds, stopped, () => frames.pointerAt(s.column, s.row));
    }
    case 'press':
    case 'release':
      if (!(s.value in kButtons)) return false;
      ci.sendMouseButton(kButtons[s.value], s.what === 'press');
      await sleep(50);
      return true;
    case 'type':
      if (!(s.key in kKeys)) return false;
      // The emulator takes the key at once: typed in the frame that shows a
      // prompt it can come before the program's flush of the keyboard
      // buffer, and be thrown away. A quarter second lets the program get
      // to its wait.
      await sleep(250);
      ci.sendKeyEvent(kKeys[s.key], true);
      await sleep(50);
      ci.sendKeyEvent(kKeys[s.key], false);
      return true;
    case 'awaitColour':
      return waitFor(seconds, stopped, () => frames.hasColour(s.column, s.row, s.value));
    case 'awaitSameGlyph':
      return waitFor(seconds, stopped, () => frames.sameGlyph(s.column, s.row, s.likeColumn, s.likeRow));
  }
  return false;
}

// Carries the steps out in order until stopped() holds; a wait gives up after
// seconds. Resolves to true when every step was done; log gets a line a step.
async function performMouseSteps(ci, frames, steps, seconds, stopped, log) {
  const start = Date.now();
  for (const s of steps) {
    const done = await perform(ci, frames, s, seconds, stopped);
    log('mouse: ' + describe(s) + (done ? ' done' : ' NOT DONE') + ' (' + ((Date.now() - start) / 1000).toFixed(2) + ' s)');
    if (!done) return false;
  }
  return true;
}

module.exports = {Frames, performMouseSteps};
