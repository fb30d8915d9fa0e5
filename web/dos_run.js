// One run of a batch file in a fresh DOSBox: PICK_BAT.COM and the batch file
// on drive C:, the run's own batch file and what it writes on drive D:.
// RUN.BAT starts SHOTS, which notes every PICK_BAT run's exit code, calls the
// batch file, writes its ERRORLEVEL (by a chain of IF ERRORLEVEL, the one
// way a batch file has to read it) and the environment before and after,
// and last DONE.TXT, which says the batch file has ended.
import {decodeText, encodeText} from './cp437.js';

const kConf = `[sdl]
autolock=false
[dosbox]
memsize=16
[cpu]
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[serial]
serial1=disabled
serial2=disabled
[autoexec]
@ECHO OFF
MOUNT C c >NUL
MOUNT D d >NUL
CALL D:\\RUN.BAT
`;

// ECHO n>file for the ERRORLEVEL n, 0 to 255.
function levelChain(file) {
  let s = '';
  for (let n = 255; n >= 1; --n) s += `IF ERRORLEVEL ${n} GOTO L${n}\n`;
  s += `ECHO 0>${file}\nGOTO LEND\n`;
  for (let n = 1; n <= 255; ++n) s += `:L${n}\nECHO ${n}>${file}\nGOTO LEND\n`;
  return s + ':LEND\n';
}

// The batch file is called by its path: DOSBox would take HELP.BAT for its own HELP command.
function runBat(name) {
  return '@ECHO OFF\nSET PATH=Z:\\;C:\\\nD:\\SHOTS D:\\SHOTS.TXT\nSET>D:\\BEFORE.TXT\nC:\nCLS\n' +
    `CALL C:\\${name}\n` + levelChain('D:\\LEVEL.TXT') + 'SET>D:\\AFTER.TXT\nECHO.>D:\\DONE.TXT\nECHO ON\n';
}

// SET's lines as a map of names to values.
function variables(bytes) {
  const set = new Map();
  for (const line of decodeText(bytes).split(/\r?\n/)) {
    const at = line.indexOf('=');
    if (at > 0) set.set(line.slice(0, at), line.slice(at + 1));
  }
  return set;
}

function hasFile(tree, path) {
  let node = tree;
  for (const name of path.split('/')) {
    node = (node.nodes || []).find((n) => n.name === name);
    if (!node) return false;
  }
  return true;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// SHOTS's record of a run: the screen's 4000 bytes, the cursor and the exit code.
const kShotBytes = 4003;

export class DosRun {
  // files: PICK_BAT.COM and SHOTS.COM; name and batch: the batch file's DOS
  // name and bytes.
  static async start(emulators, files, name, batch) {
    const init = [
      {dosboxConf: kConf, jsdosConf: {version: emulators.version}},
      {path: 'c/PICK_BAT.COM', contents: files.pickBat},
      {path: 'c/' + name, contents: batch},
      {path: 'd/SHOTS.COM', contents: files.shots},
      {path: 'd/RUN.BAT', contents: encodeText(runBat(name))},
    ];
    return new DosRun(await emulators.dosboxDirect(init));
  }

  constructor(ci) {
    this.ci = ci;
    this.stopped = false;
    this.exited = new Promise((resolve) => ci.events().onExit(resolve));
  }

  // Resolves when the batch file has ended, to its ERRORLEVEL, the exit codes
  // of the PICK_BAT runs, and the variables that are new or changed as SET
  // lines; to null when the run was stopped or DOS quit before.
  async ended() {
    let gone = false;
    this.exited.then(() => { gone = true; });
    while (!this.stopped && !gone) {
      const tree = await this.ci.fsTree();
      if (hasFile(tree, 'd/DONE.TXT')) return this.results(tree);
      await sleep(100);
    }
    return null;
  }

  // A file the batch file deleted reads as empty (the emulator never
  // answers for a file it lacks).
  async results(tree) {
    const read = async (path) => hasFile(tree, path) ? this.ci.fsReadFile(path) : new Uint8Array(0);
    const level = decodeText(await read('d/LEVEL.TXT')).trim();
    const shots = await read('d/SHOTS.TXT');
    const levels = [];
    for (let at = kShotBytes - 1; at < shots.length; at += kShotBytes) levels.push(shots[at]);
    const before = variables(await read('d/BEFORE.TXT'));
    const vars = [];
    for (const [name, value] of variables(await read('d/AFTER.TXT')))
      if (before.get(name) !== value) vars.push(name + '=' + value);
    return {errorLevel: level === '' ? null : Number(level), levels, vars};
  }

  async stop() {
    this.stopped = true;
    await this.ci.exit().catch(() => {});
  }
}
