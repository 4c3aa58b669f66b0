// What both workers read out of their module's memory for a snapshot: the screen's cells and
// rows (copied, to be handed to the page), the tones asked for since the last reading and the
// game's state for the page's words. `api` offers cells(), rowText(row), takeTones(),
// toneCount(), status(), playerName(player) and memory().
"use strict";

const KAROMATIK_CELL_BYTES = 80 * 25 * 4 + 1;

function karomatikReadScreen(api) {
  const at = api.cells();
  const cells = api.memory().slice(at, at + KAROMATIK_CELL_BYTES);
  const rows = [];
  for (let row = 1; row <= 25; row++) rows.push(api.rowText(row));
  return { cells, rows };
}

function karomatikReadTones(api) {
  const at = api.takeTones();
  const count = api.toneCount();
  const words = new Int32Array(api.memory().buffer, at, count * 2);
  const tones = [];
  for (let i = 0; i < count; i++) tones.push({ hz: words[2 * i], ticks: words[2 * i + 1] / 1000 });
  return tones;
}

// The game's state in the form page.js and spoken.js read it (karomatik_status in bindings.cc).
function karomatikReadStatus(api) {
  const words = new Int32Array(api.memory().buffer, api.status(), 10 + 81);
  return {
    topic: words[2], helpShown: words[3] !== 0, currentPlayer: words[4],
    scores: [words[5], words[6]], target: words[7], cursor: [words[8], words[9]],
    board: Array.from(words.subarray(10)),
    names: [api.playerName(1), api.playerName(2)],
  };
}
