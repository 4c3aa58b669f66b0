// The game's own thread in the page: the module and its session run here, so that the
// computer's thoughts never hold up the drawing, the blinking or the page itself. The page
// sends start, press and tap requests; every answer, and every key the computer presses on
// its timer, comes back as a snapshot of the screen, the new tones and the session's state.
// A person's key that comes while the computer is asked (other than Esc, which the session
// takes at once) waits in a short queue and is pressed when a person is asked again. Every
// snapshot carries the record of the game under way, which the page keeps and, after a
// reload, hands back here to continue that game (a "resume" request).
"use strict";

importScripts("screen_reader.js", "karomatik.js");

const QUEUE_LIMIT = 32;
let api = null;
const waiting = [];
const queued = [];
let computerTimer = 0;
let lastKeyAt = 0;

function bindModule(module) {
  const fn = (name, result, args) => module.cwrap(name, result, args);
  api = {
    start: fn("karomatik_start", null, ["string", "number", "number", "number"]),
    press: fn("karomatik_press", "number", ["string"]),
    tap: fn("karomatik_tap", null, ["number", "number"]),
    personAsked: fn("karomatik_person_asked", "number", []),
    computerDelay: fn("karomatik_computer_delay", "number", []),
    pressComputerKey: fn("karomatik_press_computer_key", null, []),
    finished: fn("karomatik_finished", "number", []),
    extraQuestion: fn("karomatik_extra_question", "number", []),
    cells: fn("karomatik_cells", "number", []),
    rowText: fn("karomatik_row_text", "string", ["number"]),
    status: fn("karomatik_status", "number", []),
    playerName: fn("karomatik_player_name", "string", ["number"]),
    takeTones: fn("karomatik_take_tones", "number", []),
    warmUp: fn("karomatik_warm_up", null, []),
    resume: fn("karomatik_resume", "number", ["string", "number", "number", "number", "string"]),
    record: fn("karomatik_record", "string", []),
    toneCount: fn("karomatik_tone_count", "number", []),
    memory: () => module.HEAPU8,
  };
}

// Sends the page the screen and state after a request (`id`, 0 for the computer's keys).
function answer(id, taken) {
  const { cells, rows } = karomatikReadScreen(api);
  const finished = api.finished() !== 0;
  const delay = finished ? -1 : api.computerDelay();
  if (finished) queued.length = 0;
  postMessage({
    id, taken, cells, rows, tones: karomatikReadTones(api), finished,
    extraQuestion: !finished && api.extraQuestion() !== 0,
    computerThinking: delay >= 0 && api.personAsked() === 0,
    queued: queued.length,
    record: api.record(),
    status: karomatikReadStatus(api),
  }, [cells.buffer]);
  scheduleComputer(delay);
}

// The computer's next key, due `delay` ms after the last key that was taken.
function scheduleComputer(delay) {
  clearTimeout(computerTimer);
  computerTimer = 0;
  if (delay < 0) return;
  computerTimer = setTimeout(() => {
    lastKeyAt = performance.now();
    api.pressComputerKey();
    pressQueued();
    answer(0, true);
  }, Math.max(0, lastKeyAt + delay - performance.now()));
}

// The keys a person pressed during the computer's waits, once a person is asked again.
function pressQueued() {
  while (queued.length && api.finished() === 0 && api.computerDelay() < 0) {
    api.press(queued.shift());
  }
}

// Presses a person's key: "taken", "queued" while the computer is asked, or "refused".
function pressKey(name) {
  if (api.finished() !== 0) return "refused";
  const computerAsked = api.personAsked() === 0;
  if (api.press(name) !== 0) return "taken";
  if (computerAsked && name !== "Escape" && queued.length < QUEUE_LIMIT) {
    queued.push(name);
    return "queued";
  }
  return "refused";
}

function handle(request) {
  let taken = false;
  if (request.type === "start" || request.type === "resume") {
    queued.length = 0;
    const patterns = request.patterns ? 1 : 0;
    taken = request.type === "resume" && api.resume(request.clock, request.level1,
                                                    request.level2, patterns,
                                                    String(request.record)) !== 0;
    if (taken) api.takeTones();
    else api.start(request.clock, request.level1, request.level2, patterns);
    if (request.type === "start") taken = true;
  } else if (request.type === "press") {
    const result = pressKey(String(request.name));
    if (result === "taken") lastKeyAt = performance.now();
    answer(request.id, result === "taken" ? true : result === "queued" ? "queued" : false);
    return;
  } else if (request.type === "tap") {
    // A tap counts as a key only where a person is asked (during F2's tip too, which it ends).
    taken = api.personAsked() !== 0;
    if (taken) api.tap(request.row, request.col);
  }
  if (taken) lastKeyAt = performance.now();
  answer(request.id, taken);
}

onmessage = (event) => {
  if (api) {
    handle(event.data);
  } else {
    waiting.push(event.data);
  }
};

KaromatikModule().then((module) => {
  bindModule(module);
  for (const request of waiting.splice(0)) handle(request);
  // Once the title is out, the code the first keys run is made ready.
  setTimeout(() => api.warmUp(), 0);
});
