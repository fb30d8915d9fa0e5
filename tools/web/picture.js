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
  const opened = await openPage(webDir, {viewport: {width: 1280, height: 640},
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
    // The clock's colon blinks: the picture is kept when the screen is the
    // same before and after it and shows the colon.
    for (let tries = 0; ; ++tries) {
      await row('09:30');
      const before = (await screen()).join('\n');
      await page.screenshot({path: png, fullPage: true});
      if ((await screen()).join('\n') === before) break;
      if (tries === 10) throw new Error('the screen kept changing');
    }
    if (opened.foreign.length) throw new Error('the page asked other hosts: ' + opened.foreign.join(' '));
  } finally {
    await opened.close();
  }
}

main().catch((e) => {
  console.error('picture.js: ' + ((e && e.message) || e));
  process.exit(1);
});
