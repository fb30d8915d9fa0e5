'use strict';
// node picture.js WEB_DIR PNG: the README's picture of the browser page,
// taken in headless Chromium: the demo in the box, its menu on the DOS
// screen. The page's Date runs from 09:30 UTC (the emulator's own timing
// keeps the real clock), so that the menu's title clock shows the time
// every picture shows; a key stops the countdown, and the pointer rests on
// the highlighted line.
const {openPage, unavailable} = require('./browser.js');

const kTime = Date.parse('2025-01-06T09:30:00Z');

// Runs in the page before its scripts: Date as the real one, moved.
function shiftDate(time) {
  const RealDate = Date;
  const offset = time - RealDate.now();
  class ShiftedDate extends RealDate {
    constructor(...args) {
      super(...(args.length ? args : [RealDate.now() + offset]));
    }

    static now() {
      return RealDate.now() + offset;
    }
  }
  globalThis.Date = ShiftedDate;
}

async function main() {
  const [webDir, png] = process.argv.slice(2);
  const why = unavailable(webDir);
  if (why) throw new Error(why);
  const opened = await openPage(webDir, {viewport: {width: 1280, height: 750},
    beforeLoad: (page) => page.addInitScript(shiftDate, kTime)});
  try {
    const {page} = opened;
    const screen = () => page.evaluate(() => window.pickbat.screenText());
    const row = async (text) => (await page.waitForFunction(
        (t) => window.pickbat.screenText().findIndex((r) => r.includes(t)) + 1 || null, text)).jsonValue();
    await page.goto(opened.url);
    await page.waitForSelector('#run:not([disabled])');
    await page.click('#run');
    await row('PICK_BAT demo');
    // The emulator takes a key at its own time, the pointer at once: the
    // countdown gone says that the key was read.
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => !window.pickbat.screenText().some((r) => /[0-9]\u255b/.test(r)));
    const line = await row('Check boxes');
    const column = (await screen())[line - 1].indexOf('Check boxes');
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + (column - 0.5) * box.width / 80, box.y + (line - 0.5) * box.height / 25);
    await page.waitForFunction(([c, r]) => window.pickbat.screenText()[r - 1][c - 1] === '♦', [column, line]);
    await page.evaluate(() => document.activeElement.blur());
    // The clock's colon blinks: the canvas is held at the first frame that
    // shows it, and reaches the screen two frames later.
    await page.evaluate(() => new Promise((resolve) => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      let held = false;
      CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        if (held) return;
        put.apply(this, args);
        queueMicrotask(() => {
          if (held || !window.pickbat.screenText().some((r) => r.includes('09:30'))) return;
          held = true;
          requestAnimationFrame(() => requestAnimationFrame(resolve));
        });
      };
    }));
    await page.screenshot({path: png});
    if (opened.foreign.length) throw new Error('the page asked other hosts: ' + opened.foreign.join(' '));
  } finally {
    await opened.close();
  }
}

main().catch((e) => {
  console.error('picture.js: ' + ((e && e.message) || e));
  process.exit(1);
});
