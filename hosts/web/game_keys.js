// The keys of the page's games, kept as the window keeps its last-game.keys:
// the game being played is kept in the browser's storage from its first key
// on, every key, so that a page that broke or was closed still leaves it;
// the game kept before (the last one, before a reload) stays beside it.
// Each is offered as a .keys file, with the question file it was played on
// beside it when the player gave one, since a replay needs that file.
//
// The game hands over its recording through Module.bcKeepKeys(text); the
// page tells it of a question file through gameKeys.questionFileGiven.
"use strict";
const gameKeys = (() => {
  // A game in storage: its recording, and the question file's name and bytes (base64).
  const kThisGame = {keys: "bible-circuit.this-game.keys", questions: "bible-circuit.this-game.questions"};
  const kLastGame = {keys: "bible-circuit.last-game.keys", questions: "bible-circuit.last-game.questions"};

  const read = (slot) => {
    try {
      const keys = localStorage.getItem(slot.keys);
      return keys === null ? null : {keys, questions: JSON.parse(localStorage.getItem(slot.questions))};
    } catch {
      return null;  // storage that is off or damaged keeps nothing
    }
  };
  // False when the browser would not keep it (storage full or off).
  const write = (slot, game) => {
    try {
      localStorage.setItem(slot.keys, game.keys);
      localStorage.setItem(slot.questions, JSON.stringify(game.questions));
      return true;
    } catch {
      return false;
    }
  };

  const toBase64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

  // A link that saves `parts` as a file, shown once there is something to save.
  const offer = (id, parts) => {
    const link = document.getElementById(id);
    if (link.href) URL.revokeObjectURL(link.href);
    link.hidden = !parts;
    if (parts) link.href = URL.createObjectURL(new Blob(parts, {type: "application/octet-stream"}));
    else link.removeAttribute("href");
  };
  const show = (which, game) => {
    offer(`keys-${which}`, game && [game.keys]);
    offer(`questions-${which}`, game?.questions && [fromBase64(game.questions.bytes)]);
    if (game?.questions) document.getElementById(`questions-${which}`).download = game.questions.name;
  };

  // The game kept before this page was loaded: the last game until this one
  // takes its first key, and then kept as the last game.
  const before = read(kThisGame) ?? read(kLastGame);
  const game = {keys: null, questions: null};
  let keptBefore = false;
  const keep = () => {
    if (!keptBefore) keptBefore = !before || write(kLastGame, before);
    document.getElementById("keys-not-kept").hidden = write(kThisGame, game);
    show("this-game", game);
  };

  // A saved file leaves the keys to the game again.
  for (const link of document.querySelectorAll("#game-keys a")) {
    link.addEventListener("click", () => setTimeout(() => Module.canvas.focus()));
  }

  Module.bcKeepKeys = (text) => {
    game.keys = text;
    keep();
  };
  show("last-game", before);

  return {
    // The player's question file, on drive C: as `dosPath` (C:\MY.TQZ),
    // offered under `name` (MY.TQZ), the name a replay's drive C: needs.
    questionFileGiven(dosPath, name, bytes) {
      game.questions = {name, bytes: toBase64(bytes)};
      // The game names it in its recording, and hands that over again.
      Module.bcPage.withText([dosPath], (path) => Module._bc_page_question_file_given(path));
    },
    // Play again: the game that ended is the last game, and the next one
    // starts with no keys (on the question file on drive C:, if any).
    newGame() {
      if (game.keys !== null) {
        write(kLastGame, game);
        show("last-game", game);
      }
      game.keys = null;
      show("this-game", null);
    },
  };
})();
