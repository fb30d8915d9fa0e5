// The page: the batch file box and its examples, the Run button, the DOS
// screen, and what the batch file left when it ended.
import {decodeText, encodeText} from './cp437.js';
import {DosRun} from './dos_run.js';
import {connectInput} from './input.js';
import {Screen} from './screen.js';

const $ = (id) => document.getElementById(id);
const emulators = globalThis.emulators;
emulators.pathPrefix = 'emulators/';

async function bytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
  return new Uint8Array(await response.arrayBuffer());
}

const status = (text) => { $('status').textContent = text; };
let screen = null;
let current = null;
let files = null;

function showResult(name, result) {
  $('errorlevel').value = String(result.errorLevel ?? '');
  $('levels').value = result.levels.length > 1 ? result.levels.join(', ') : '';
  $('vars').textContent = result.vars.join('\n');
  status(`${name} ended with ERRORLEVEL ${result.errorLevel}. Change it and Run again, or type at the DOS prompt.`);
}

// Each press of Run starts a new DOS; the last one pressed is the one shown.
let runs = 0;

async function run() {
  const mine = ++runs;
  const name = $('example').value;
  const batch = encodeText($('batch').value);
  $('errorlevel').value = '';
  $('levels').value = '';
  $('vars').textContent = '';
  const before = current;
  current = null;
  if (before) await before.stop();
  status('Starting DOS...');
  const started = await DosRun.start(emulators, files, name, batch);
  if (mine !== runs) {
    started.stop();
    return;
  }
  current = started;
  screen.attach(started.ci);
  $('screen').focus();
  status(`Running ${name}: the DOS screen has the keyboard and the mouse.`);
  const result = await started.ended();
  if (mine !== runs) return;
  if (result) showResult(name, result);
  else status(`DOS quit before ${name} ended (EXIT?). Press Run to start again.`);
}

async function showExample(name) {
  $('batch').value = decodeText(await bytes('examples/' + name));
}

async function load() {
  const [pickBat, shots, font, examples] = await Promise.all([
    bytes('PICK_BAT.COM'), bytes('dos/SHOTS.COM'), bytes('font.bin'),
    fetch('examples/index.json').then((r) => r.json())]);
  files = {pickBat, shots};
  screen = new Screen($('screen'), font);
  window.pickbat = {screenText: () => screen.text()};
  connectInput($('screen'), () => current && current.ci);
  for (const name of examples) $('example').add(new Option(name, name, name === 'DEMO.BAT', name === 'DEMO.BAT'));
  $('example').addEventListener('change', () => showExample($('example').value));
  await showExample($('example').value);
  $('download-batch').addEventListener('click', () => {
    const link = $('download-batch');
    URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([encodeText($('batch').value)], {type: 'application/octet-stream'}));
    link.download = $('example').value;
  });
  $('run').addEventListener('click', () => run().catch((e) => status('The run failed: ' + e.message)));
  $('run').disabled = false;
  status('Press Run to start the batch file.');
}

load().catch((e) => status('The page could not load: ' + e.message));
