// The visitor's keyboard and mouse, while the DOS screen has the focus, to
// the emulator: keys by where they sit on the keyboard (the emulator's codes
// are GLFW's), the pointer as parts of the screen's width and height.

const kKeyCodes = (() => {
  const codes = {
    Space: 32, Quote: 39, Comma: 44, Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61,
    BracketLeft: 91, Backslash: 92, BracketRight: 93, Backquote: 96, IntlBackslash: 161,
    Escape: 256, Enter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265, PageUp: 266, PageDown: 267, Home: 268, End: 269,
    CapsLock: 280, ScrollLock: 281, NumLock: 282, PrintScreen: 283, Pause: 284,
    NumpadDecimal: 330, NumpadDivide: 331, NumpadMultiply: 332, NumpadSubtract: 333, NumpadAdd: 334, NumpadEnter: 335,
    ShiftLeft: 340, ControlLeft: 341, AltLeft: 342, ShiftRight: 344, ControlRight: 345, AltRight: 346,
  };
  for (let i = 0; i <= 9; ++i) {
    codes['Digit' + i] = 48 + i;
    codes['Numpad' + i] = 320 + i;
  }
  for (let i = 0; i < 26; ++i) codes['Key' + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 1; i <= 12; ++i) codes['F' + i] = 289 + i;
  return codes;
})();

// The browser's buttons (left, middle, right) to the emulator's (left 0, right 1, middle 2).
const kButtons = [0, 2, 1];

// Sends what happens on the canvas to whichever emulator current() gives.
export function connectInput(canvas, current) {
  const down = new Set();
  const key = (pressed) => (event) => {
    const code = kKeyCodes[event.code];
    const ci = current();
    if (code === undefined || !ci) return;
    event.preventDefault();
    if (pressed) down.add(code);
    else down.delete(code);
    ci.sendKeyEvent(code, pressed);
  };
  canvas.addEventListener('keydown', key(true));
  canvas.addEventListener('keyup', key(false));
  // A key held when the focus leaves would stay down in DOS.
  canvas.addEventListener('blur', () => {
    const ci = current();
    for (const code of down) if (ci) ci.sendKeyEvent(code, false);
    down.clear();
  });

  const point = (event) => {
    const ci = current();
    if (!ci) return null;
    const box = canvas.getBoundingClientRect();
    const x = Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1);
    const y = Math.min(Math.max((event.clientY - box.top) / box.height, 0), 1);
    ci.sendMouseMotion(x, y);
    return ci;
  };
  canvas.addEventListener('mousemove', point);
  const button = (pressed) => (event) => {
    if (pressed) canvas.focus();
    const ci = point(event);
    if (!ci || event.button > 2) return;
    event.preventDefault();
    ci.sendMouseButton(kButtons[event.button], pressed);
  };
  canvas.addEventListener('mousedown', button(true));
  canvas.addEventListener('mouseup', button(false));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}
