'use strict';
// Opens the built page in headless Chromium (the system's, never a
// download) through playwright-core, served from 127.0.0.1 on a free port.
// Every request the page makes to another host is refused and noted, so
// that a caller can fail on it. Used by the page's cases, the benchmark and
// the README's picture.
const fs = require('fs');
const path = require('path');
const {serve} = require('./serve.js');

// The browser: PICK_BAT_CHROMIUM, or the first of these on the PATH.
const kBrowsers = ['chromium-headless-shell', 'chromium'];

function findBrowser() {
  const given = process.env.PICK_BAT_CHROMIUM;
  if (given) return fs.existsSync(given) ? given : null;
  for (const name of kBrowsers) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const file = path.join(dir || '.', name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not in this directory
      }
    }
  }
  return null;
}

// Why the page cannot be opened here, or '' when it can.
function unavailable(webDir) {
  try {
    require.resolve('playwright-core');
  } catch (e) {
    return 'playwright-core is not installed (npm ci in the build tree failed: see its npm.log)';
  }
  if (!findBrowser()) {
    return process.env.PICK_BAT_CHROMIUM ? `no browser at PICK_BAT_CHROMIUM=${process.env.PICK_BAT_CHROMIUM}` :
      'no Chromium: neither chromium-headless-shell nor chromium is on the PATH (Debian: apt-get install chromium-headless-shell)';
  }
  if (!fs.existsSync(path.join(webDir, 'index.html'))) return `no page in ${webDir}: make web did not build it`;
  return '';
}

// Switches that keep Chromium from calling its own services: the machine may
// have no network, and nothing is to leave it.
const kQuiet = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-default-apps', '--disable-extensions', '--mute-audio'];

// Resolves to {browser, page, url, foreign, close}: foreign lists the
// refused requests to other hosts. options.viewport sizes the page;
// options.beforeLoad(page) runs before the page loads.
async function openPage(webDir, options = {}) {
  const {chromium} = require('playwright-core');
  const server = await serve(webDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  let browser;
  try {
    // Chromium refuses its sandbox to root; elsewhere it keeps it.
    browser = await chromium.launch({executablePath: findBrowser(), args: kQuiet,
      chromiumSandbox: process.getuid() !== 0});
  } catch (e) {
    server.close();
    throw e;
  }
  const context = await browser.newContext({viewport: options.viewport || {width: 1280, height: 800},
    timezoneId: 'UTC', serviceWorkers: 'block'});
  const foreign = [];
  await context.route(() => true, (route) => {
    const url = route.request().url();
    if (new URL(url).origin === origin) return route.continue();
    foreign.push(url);
    return route.abort('blockedbyclient');
  });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(`console.${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  if (options.beforeLoad) await options.beforeLoad(page);
  const close = async () => {
    await browser.close().catch(() => {});
    server.close();
  };
  return {browser, page, url: origin + '/', foreign, log, close};
}

module.exports = {openPage, unavailable};
