// A key named as scripts name keys ("a", "A", "Enter", "Shift+F1", "Ctrl+C",
// "Alt+X", "Ctrl+Break", "Shift") as the DevTools protocol's key event of a
// US keyboard: its key, its place (code), its Windows key code, modifiers.
const kShift = 8, kCtrl = 2, kAlt = 1;

const kNamed = {
  Enter: ["Enter", "Enter", 13, "\r"], Esc: ["Escape", "Escape", 27], Space: [" ", "Space", 32, " "],
  Tab: ["Tab", "Tab", 9], Backspace: ["Backspace", "Backspace", 8], Up: ["ArrowUp", "ArrowUp", 38],
  Down: ["ArrowDown", "ArrowDown", 40], Left: ["ArrowLeft", "ArrowLeft", 37], Right: ["ArrowRight", "ArrowRight", 39],
  Home: ["Home", "Home", 36], End: ["End", "End", 35], PgUp: ["PageUp", "PageUp", 33],
  PgDn: ["PageDown", "PageDown", 34], Ins: ["Insert", "Insert", 45], Del: ["Delete", "Delete", 46],
  Shift: ["Shift", "ShiftLeft", 16], Ctrl: ["Control", "ControlLeft", 17], Alt: ["Alt", "AltLeft", 18],
  CapsLock: ["CapsLock", "CapsLock", 20],
};
for (let n = 1; n <= 12; ++n) kNamed[`F${n}`] = [`F${n}`, `F${n}`, 111 + n];

// The keys of the US layout that are not letters or digits: the character,
// shifted, the place, the Windows key code.
const kSymbols = [
  ["-", "_", "Minus", 189], ["=", "+", "Equal", 187], ["[", "{", "BracketLeft", 219], ["]", "}", "BracketRight", 221],
  ["\\", "|", "Backslash", 220], [";", ":", "Semicolon", 186], ["'", "\"", "Quote", 222], ["`", "~", "Backquote", 192],
  [",", "<", "Comma", 188], [".", ">", "Period", 190], ["/", "?", "Slash", 191],
];
const kShiftedDigits = ")!@#$%^&*(";

function characterKey(c) {
  if (/^[a-z]$/.test(c)) return {key: c, code: `Key${c.toUpperCase()}`, keyCode: c.toUpperCase().charCodeAt(0), shift: false};
  if (/^[A-Z]$/.test(c)) return {key: c, code: `Key${c}`, keyCode: c.charCodeAt(0), shift: true};
  if (/^[0-9]$/.test(c)) return {key: c, code: `Digit${c}`, keyCode: c.charCodeAt(0), shift: false};
  const digit = kShiftedDigits.indexOf(c);
  if (digit >= 0) return {key: c, code: `Digit${digit}`, keyCode: 48 + digit, shift: true};
  for (const [plain, shifted, code, keyCode] of kSymbols) {
    if (c === plain || c === shifted) return {key: c, code, keyCode, shift: c === shifted};
  }
  return {key: c, code: "", keyCode: 0, shift: false};  // a character no US key types
}

export function domKeyEvent(name) {
  if (name === "Ctrl+Break") return {key: "Pause", code: "Pause", windowsVirtualKeyCode: 19, modifiers: kCtrl};
  let modifiers = 0;
  let base = name;
  for (const [prefix, bit] of [["Shift+", kShift], ["Ctrl+", kCtrl], ["Alt+", kAlt]]) {
    if (name.length > prefix.length && name.startsWith(prefix)) {
      modifiers = bit;
      base = name.slice(prefix.length);
    }
  }
  if (kNamed[base]) {
    const [key, code, windowsVirtualKeyCode, text] = kNamed[base];
    return {key, code, windowsVirtualKeyCode, modifiers, ...(text && !modifiers ? {text} : {})};
  }
  const {key, code, keyCode, shift} = characterKey(modifiers === kCtrl || modifiers === kAlt ? base.toLowerCase() : base);
  if (shift) modifiers |= kShift;
  return {key, code, windowsVirtualKeyCode: keyCode, modifiers, ...(modifiers & (kCtrl | kAlt) ? {} : {text: key})};
}
