'use strict';
// node web_load.js WEB_DIR [REPETITIONS]: the browser page's figures, no
// test: how long a visitor waits from opening the page to the demo's menu
// on the DOS screen (the page loaded, Run pressed, DOS started, PICK_BAT
// drawn), in headless Chromium from 127.0.0.1 with an empty cache each time,
// and what the folder weighs on a static host (each file gzipped at -9).
const {openPage, unavailable} = require('../tools/web/browser.js');
const {size} = require('../tools/web/size.js');

async function oneLoad(webDir) {
  const opened = await openPage(webDir);
  try {
    const {page} = opened;
    const start = Date.now();
    await page.goto(opened.url);
    await page.waitForSelector('#run:not([disabled])');
    const ready = Date.now();
    await page.click('#run');
    await page.waitForFunction(() => window.pickbat.screenText().some((row) => row.includes('PICK_BAT demo')), null,
        {timeout: 60000, polling: 10});
    const menu = Date.now();
    if (opened.foreign.length) throw new Error('the page asked other hosts: ' + opened.foreign.join(' '));
    return {ready: ready - start, menu: menu - start, version: opened.browser.version()};
  } finally {
    await opened.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';

async function main() {
  const [webDir, repetitions] = process.argv.slice(2);
  const why = unavailable(webDir);
  if (why) {
    console.log('Browser page: not measured: ' + why);
    return;
  }
  const loads = [];
  for (let n = Number(repetitions) || 5; n > 0; --n) loads.push(await oneLoad(webDir));
  const weight = size(webDir);
  const menus = loads.map((l) => l.menu);
  console.log(`\nBrowser page: headless Chromium ${loads[0].version}, served from 127.0.0.1, an empty cache each time; ` +
      `medians of ${loads.length} loads\n`);
  console.log('| metric | value |\n|---|---|');
  console.log(`| page load to the demo's menu on the DOS screen (Run pressed as soon as the page is ready) | ` +
      `${seconds(median(menus))} (${seconds(Math.min(...menus))} to ${seconds(Math.max(...menus))}) |`);
  console.log(`| of which the page, until Run can be pressed | ${seconds(median(loads.map((l) => l.ready)))} |`);
  console.log(`| build/web: ${weight.files} files | ${weight.bytes} bytes, ${weight.gzipped} gzipped (each file at -9) |`);
}

main().catch((e) => {
  console.log('Browser page: FAILED: ' + ((e && e.stack) || e));
  process.exit(1);
});
