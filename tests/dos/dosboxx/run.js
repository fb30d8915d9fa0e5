'use strict';
// Runs a folder as drive C: under DOSBox-X (the emulators package's JSPI
// build, which needs Node 24), headless:
//   node run.js DRIVE CONF SECONDS PRINTED [STEPS]
// The folder's files are copied into the emulator, CONF's autoexec runs, and
// once the console shows the end mark the files DOS left are written back into
// DRIVE (files DOS deleted are deleted there too), and what reached the
// printer file (CONF's parallel1=file append:../LPT1.PRN, beside drive C:'s
// folder) into PRINTED. STEPS, a JSON file, holds mouse steps (mouse.js) to
// carry out meanwhile; the line "[mouse steps done]" says they all were.
// Everything the console showed goes to standard output.
// Exit status: 0 ended; 2 still running after SECONDS (the files are written
// back as they were then, so a screen copy made meanwhile is there); 1 the
// emulator failed or quit by itself, or the program ran an instruction the
// emulated processor does not have.
const fs = require('fs');
const path = require('path');
require('emulators');
const emulators = globalThis.emulators;
emulators.pathPrefix = path.dirname(require.resolve('emulators')) + '/';

// The autoexec's last line echoes it: the run's batch file has ended.
const kEndMark = 'PICKBAT-RUN-ENDED';

const {Frames, performMouseSteps} = require('./mouse.js');

const [drive, confFile, seconds, printed, stepsFile] = process.argv.slice(2);
const kPrinterFile = '../LPT1.PRN';

function hostFiles(dir, prefix) {
  const out = [];
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
    const name = prefix + e.name;
    if (e.isDirectory()) out.push(...hostFiles(path.join(dir, e.name), name + '/'));
    else out.push(name);
  }
  return out;
}

// The emulator's own settings folder is no file of drive C:.
function emulatorFiles(node, prefix) {
  const out = [];
  for (const n of node.nodes || []) {
    const name = prefix + n.name;
    if (name === '.jsdos') continue;
    if (n.nodes) out.push(...emulatorFiles(n, name + '/'));
    else out.push(name);
  }
  return out;
}

async function writeBack(ci) {
  const left = emulatorFiles(await ci.fsTree(), '');
  for (const name of hostFiles(drive, '')) {
    if (!left.includes(name)) fs.unlinkSync(path.join(drive, name));
  }
  for (const name of left) {
    const bytes = await ci.fsReadFile(name);
    fs.mkdirSync(path.dirname(path.join(drive, name)), {recursive: true});
    fs.writeFileSync(path.join(drive, name), bytes);
  }
  // No file: nothing was printed.
  fs.writeFileSync(printed, await ci.fsReadFile(kPrinterFile).catch(() => new Uint8Array(0)));
}

async function main() {
  const started = Date.now();
  const init = [{dosboxConf: fs.readFileSync(confFile, 'utf8'), jsdosConf: {version: emulators.version}}];
  for (const name of hostFiles(drive, '')) {
    init.push({path: name, contents: new Uint8Array(fs.readFileSync(path.join(drive, name)))});
  }
  const ci = await emulators.dosboxXJspiDirect(init);
  let shown = '';
  let finish;
  const ended = new Promise((resolve) => { finish = resolve; });
  ci.events().onStdout((text) => {
    process.stdout.write(text.replace(/\x1b\[[0-9;]*m/g, ''));
    shown += text;
    if (shown.includes(kEndMark)) finish(0);
  });
  ci.events().onMessage((type, ...args) => {
    if (type !== 'error') return;
    const text = args.join(' ');
    console.log('[' + type + '] ' + text);
    // Interrupt 6, invalid opcode: an instruction the emulated processor
    // lacks, which would trap again and again.
    if (text.includes('Unhandled Interrupt Called 6')) {
      console.log('[an instruction the emulated processor does not have (invalid opcode)]');
      finish(1);
    }
  });
  ci.events().onExit(() => finish(1));
  const limit = setTimeout(() => finish(2), Number(seconds) * 1000);
  let stopped = false;
  let mouse = Promise.resolve();
  if (stepsFile) {
    const frames = new Frames(ci);
    const steps = JSON.parse(fs.readFileSync(stepsFile, 'utf8'));
    mouse = performMouseSteps(ci, frames, steps, Number(seconds) / 2, () => stopped, console.log)
        .then((done) => { if (done) console.log('[mouse steps done]'); });
  }
  const status = await ended;
  stopped = true;
  await mouse;
  clearTimeout(limit);
  const how = ['ended', 'emulator quit', 'still running at the limit'][status];
  console.log('\n[' + how + ' after ' + (Date.now() - started) + ' ms]');
  if (status !== 1) await writeBack(ci);
  process.exit(status);
}

// The emulator's own exit rejects a promise that nobody holds.
process.on('unhandledRejection', (reason) => console.log('[rejected] ' + reason));
main().catch((e) => {
  console.log('[failed] ' + ((e && e.stack) || e));
  process.exit(1);
});
