'use strict';
// node page_test.js WEB_DIR CASE: one case of the browser page (make web's
// build/web) in headless Chromium. A case types a batch file into #batch,
// presses #run, works the menu on #screen with the keyboard or the mouse as
// a visitor would, and reads #errorlevel, #levels and #vars. Every case
// fails when the page asks any host but its own 127.0.0.1 server.
// Prints "Skipped" and why when no browser can run here.
const {openPage, unavailable} = require('../../tools/web/browser.js');

const kSeconds = 30;  // the machine runs other emulators meanwhile

class Visitor {
  constructor(opened) {
    this.page = opened.page;
    this.opened = opened;
  }

  async open() {
    await this.page.goto(this.opened.url);
    await this.page.waitForSelector('#run:not([disabled])', {timeout: kSeconds * 1000});
  }

  async write(lines) {
    await this.page.fill('#batch', lines.join('\n'));
  }

  async run() {
    await this.page.click('#run');
  }

  screen() {
    return this.page.evaluate(() => window.pickbat.screenText());
  }

  // Waits until a screen row holds text; resolves to that row's number (1-based).
  async awaitText(text) {
    const handle = await this.page.waitForFunction(
        (t) => window.pickbat.screenText().findIndex((row) => row.includes(t)) + 1 || null, text,
        {timeout: kSeconds * 1000, polling: 50});
    return handle.jsonValue();
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  // What #errorlevel shows once the batch file has ended.
  async errorLevel() {
    await this.page.waitForFunction(() => document.getElementById('errorlevel').value !== '', null,
        {timeout: kSeconds * 1000});
    return this.page.$eval('#errorlevel', (e) => e.value);
  }

  variables() {
    return this.page.$eval('#vars', (e) => e.textContent);
  }

  levels() {
    return this.page.$eval('#levels', (e) => e.value);
  }

  // Points at a cell of the DOS screen (1-based) with the real mouse, and
  // waits for the program's pointer (character 04h) to show there.
  async pointAt(column, row) {
    const box = await this.page.locator('#screen').boundingBox();
    await this.page.mouse.move(box.x + (column - 0.5) * box.width / 80, box.y + (row - 0.5) * box.height / 25);
    await this.page.waitForFunction(([c, r]) => window.pickbat.screenText()[r - 1][c - 1] === '♦', [column, row],
        {timeout: kSeconds * 1000, polling: 50});
  }
}

function expectEqual(actual, wanted, what) {
  if (actual !== wanted) throw new Error(`${what}: ${JSON.stringify(actual)}, wanted ${JSON.stringify(wanted)}`);
}

const kThreeItems = ['@ECHO OFF', 'PICK_BAT A %0', 'REM Menü', 'REM Café', 'REM Tea', 'REM Water'];

const kCases = {
  // Accented letters go to DOS in code page 437 and show as themselves.
  async DownAndEnterGiveTwo(v) {
    await v.write(kThreeItems);
    await v.run();
    await v.awaitText('Menü');
    await v.awaitText('Café');
    await v.key('ArrowDown');
    await v.key('Enter');
    expectEqual(await v.errorLevel(), '2', '#errorlevel');
    expectEqual(await v.levels(), '', '#levels after one PICK_BAT run');
  },

  async HotKeyChoosesItsLine(v) {
    await v.write(kThreeItems);
    await v.run();
    await v.awaitText('Water');
    await v.key('w');
    expectEqual(await v.errorLevel(), '3', '#errorlevel');
  },

  // X2 ticks line 2; Space ticks line 1 and moves on; the variables stay for
  // the batch file, and the one it sets itself shows too. Two PICK_BAT runs:
  // each level is listed.
  async CheckBoxesShowTheirVariables(v) {
    await v.write(['@ECHO OFF', 'PICK_BAT V %0 X2', 'REM Parts', 'REM Program', 'REM Help', 'REM Examples',
      'SET DONE=%V1%%V2%%V3%', 'PICK_BAT Q %0 M1', 'REM Done']);
    await v.run();
    await v.awaitText('Examples');
    await v.key('Space');
    await v.key('Enter');
    await v.errorLevel();
    expectEqual(await v.variables(), 'V1=T\nV2=T\nV3=F\nDONE=TTF', '#vars');
    expectEqual((await v.levels()).split(', ').length, 2, 'PICK_BAT runs in #levels');
  },

  // The error waits for a key, then the run ends with 26.
  async AMissingBatchFileGives26(v) {
    await v.write(['@ECHO OFF', 'PICK_BAT A NOFILE.BAT', 'REM Menu', 'REM One']);
    await v.run();
    await v.awaitText('NOFILE.BAT not found.');
    await v.awaitText('ERROR in Pick_Bat press any key to continue!');
    // The program empties the keyboard buffer after the line: a key typed in
    // the very frame that shows it may come first.
    await v.page.waitForTimeout(250);
    await v.key('Enter');
    expectEqual(await v.errorLevel(), '26', '#errorlevel');
  },

  async AClickChoosesTheLineUnderThePointer(v) {
    await v.write(kThreeItems);
    await v.run();
    const row = await v.awaitText('Tea');
    const column = (await v.screen())[row - 1].indexOf('Tea') + 2;
    await v.pointAt(column, row);
    await v.page.mouse.down();
    await v.page.mouse.up();
    expectEqual(await v.errorLevel(), '2', '#errorlevel');
  },

  // The default batch file is the demo; Run again, after a change to the
  // box, runs the new text in a new DOS, whatever the first run was doing.
  async RunAgainRunsTheNewText(v) {
    await v.run();
    await v.awaitText('PICK_BAT demo');
    await v.write(['@ECHO OFF', 'PICK_BAT A %0', 'REM Second try', 'REM Yes', 'REM No']);
    await v.run();
    await v.awaitText('Second try');
    if ((await v.screen()).some((row) => row.includes('PICK_BAT demo'))) throw new Error('the demo is still on the screen');
    await v.key('Enter');
    expectEqual(await v.errorLevel(), '1', '#errorlevel');
  },
};

async function main() {
  const [webDir, name] = process.argv.slice(2);
  if (!kCases[name]) {
    console.log('page_test.js WEB_DIR CASE, CASE one of: ' + Object.keys(kCases).join(' '));
    return 2;
  }
  const why = unavailable(webDir);
  if (why) {
    // The form the test summary reads a skip and its reason from.
    console.log('page_test.js: Skipped\n' + why);
    return 0;
  }
  const opened = await openPage(webDir);
  const v = new Visitor(opened);
  try {
    await v.open();
    await kCases[name](v);
    if (opened.foreign.length) throw new Error('the page asked other hosts: ' + opened.foreign.join(' '));
    console.log(name + ': passed');
    return 0;
  } catch (e) {
    console.log(name + ': FAILED: ' + e.message);
    console.log('The DOS screen:\n' + (await v.screen().catch(() => [])).join('\n'));
    console.log('#status: ' + await opened.page.$eval('#status', (s) => s.textContent).catch(() => '?'));
    if (opened.foreign.length) console.log('Requests to other hosts: ' + opened.foreign.join(' '));
    for (const line of opened.log) console.log(line);
    return 1;
  } finally {
    await opened.close();
  }
}

main().then((status) => process.exit(status), (e) => {
  console.log('page_test.js failed: ' + ((e && e.stack) || e));
  process.exit(1);
});
