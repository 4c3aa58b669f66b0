// A game with a friend elsewhere, as his guest: the online module (the network game's own
// handshake, sealed streams and checks) and the relay's WebSocket run here, beside the page.
// The page sends join, press, tap and none requests; every answer, and every update the host
// sends, comes back as a snapshot of the screen and the new tones, as the local game's do.
// The code stays in this worker and the module: only the handshake's messages, which prove
// it without showing it, reach the relay.
"use strict";

importScripts("screen_reader.js", "karomatik_online.js");

const HEARTBEAT_MS = 2000;
const SILENCE_LIMIT_MS = 7000;
const HANDSHAKE_LIMIT_MS = 10000;
// What the relay's close codes and the handshake's failures mean for the player.
const CLOSED = {
  4001: "Der Gastgeber hat das Spiel verlassen.",
  4003: "Bei diesem Spiel ist schon ein zweiter Spieler.",
  4004: "Unter diesem Link gibt es kein Spiel (mehr).",
  4008: "Die Verbindung war zu lange still und wurde getrennt.",
  4010: "Das Spiel lief zu lange und wurde vom Relay-Server beendet.",
  4029: "Der Relay-Server nimmt von hier keine weiteren Spiele an.",
  1013: "Der Relay-Server ist voll. Bitte später noch einmal versuchen.",
};
const FAILED = {
  1: "Das Spiel ist gerade mit anderen Beitritten belegt. Bitte gleich noch einmal versuchen.",
  2: "Bei diesem Spiel ist schon ein zweiter Spieler.",
  3: "Der Code ist falsch.",
  4: "Das Spiel des Gastgebers spricht eine andere Version des Netzprotokolls.",
  5: "Vom Gastgeber kam keine gültige Antwort.",
};
const LOST = "Die Verbindung zum Gastgeber ist abgebrochen.";
const STAGE = { hello: 0, answer: 1, playing: 2, ended: 3 };

let api = null;
let socket = null;
let ended = null;  // why the game ended, once it has
let lost = false;  // whether it ended with the connection lost (a rejoin may follow)
let lastSent = 0, lastHeard = 0, joinedAt = 0;
let timer = 0;
const waiting = [];

function bindModule(module) {
  const fn = (name, result, args) => module.cwrap(name, result, args);
  api = {
    start: fn("online_guest_start", "number", ["string"]),
    incoming: fn("online_incoming", "number", ["number"]),
    take: fn("online_guest_take", "number", ["number"]),
    stage: fn("online_guest_stage", "number", []),
    failure: fn("online_guest_failure", "number", []),
    hostEnded: fn("online_guest_host_ended", "number", []),
    press: fn("online_guest_press", "number", ["string"]),
    tap: fn("online_guest_tap", "number", ["number", "number"]),
    heartbeat: fn("online_guest_heartbeat", null, []),
    leave: fn("online_guest_leave", null, []),
    nextOutgoing: fn("online_next_outgoing", "number", []),
    outgoingSize: fn("online_outgoing_size", "number", []),
    cells: fn("online_cells", "number", []),
    rowText: fn("online_row_text", "string", ["number"]),
    takeTones: fn("online_take_tones", "number", []),
    toneCount: fn("online_tone_count", "number", []),
    memory: () => module.HEAPU8,
  };
}

// The guest knows nothing of the session but the screen: no topic, no board for the words
// beyond the screen's lines.
const NO_STATUS = { topic: -1, helpShown: false, currentPlayer: 1, scores: [0, 0], target: 0,
                    cursor: [1, 1], board: new Array(81).fill(0), names: ["", ""] };

function answer(id, taken) {
  const { cells, rows } = karomatikReadScreen(api);
  const playing = !ended && api.stage() === STAGE.playing;
  postMessage({
    id, taken, cells, rows, tones: karomatikReadTones(api), finished: ended !== null,
    extraQuestion: playing && rows.some((row) => row.includes("Extra jetzt einsetzen")),
    computerThinking: false, queued: 0, record: "", status: NO_STATUS,
    online: { playing, ended, lost },
  }, [cells.buffer]);
}

// Everything the module has to send goes out, each message one binary frame.
function flush() {
  for (let at = api.nextOutgoing(); at !== 0; at = api.nextOutgoing()) {
    const size = api.outgoingSize();
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(api.memory().slice(at, at + size));
      lastSent = performance.now();
    }
  }
}

function end(why) {
  if (ended !== null) return;
  ended = why;
  lost = why === LOST;
  clearInterval(timer);
  if (socket) socket.close(1000);
  answer(0, false);
}

function take(data) {
  const bytes = new Uint8Array(data);
  const at = api.incoming(bytes.length);
  if (at === 0) return end(api.stage() === STAGE.playing ? LOST : FAILED[5]);
  api.memory().set(bytes, at);
  const wasPlaying = api.stage() === STAGE.playing;
  const fine = api.take(performance.now()) !== 0;
  lastHeard = performance.now();
  flush();
  if (!fine) {
    const failure = api.failure();
    return end(wasPlaying || failure === 0 ? LOST : FAILED[failure] || FAILED[5]);
  }
  if (api.stage() === STAGE.ended) {
    return end(api.hostEnded() ? "Der Gastgeber hat das Spiel beendet." : LOST);
  }
  answer(0, true);
}

// The heartbeat after two quiet seconds; a host silent for seven is lost, a handshake that
// takes too long has failed.
function keepAlive() {
  if (ended !== null) return;
  const now = performance.now();
  if (api.stage() !== STAGE.playing) {
    if (now - joinedAt > HANDSHAKE_LIMIT_MS) end(FAILED[5]);
    return;
  }
  if (now - lastHeard > SILENCE_LIMIT_MS) return end(LOST);
  if (now - lastSent >= HEARTBEAT_MS) {
    api.heartbeat();
    flush();
  }
}

function join(request) {
  if (!api.start(String(request.code))) {
    ended = "Der Code hat nicht die Form wort-wort-wort-wort-zahl, wie ihn der Gastgeber zeigt.";
    return answer(request.id, false);
  }
  joinedAt = lastHeard = lastSent = performance.now();
  socket = new WebSocket(String(request.url));
  socket.binaryType = "arraybuffer";
  socket.onmessage = (event) => {
    if (ended === null && typeof event.data !== "string") take(event.data);
  };
  socket.onclose = (event) => end(CLOSED[event.code] ||
    (api.stage() === STAGE.playing ? LOST : "Keine Verbindung zum Relay-Server."));
  timer = setInterval(keepAlive, 250);
  answer(request.id, true);
}

function handle(request) {
  if (request.type === "join") return join(request);
  if (request.type === "leave") {
    if (ended === null) {
      api.leave();
      flush();
    }
    return end("Das Spiel ist verlassen.");
  }
  let taken = false;
  if (request.type === "press" && ended === null) {
    taken = api.press(String(request.name)) !== 0;
    flush();
  } else if (request.type === "tap" && ended === null) {
    taken = api.tap(request.row | 0, request.col | 0) !== 0;
    flush();
  }
  answer(request.id, taken);
}

onmessage = (event) => {
  if (api) handle(event.data);
  else waiting.push(event.data);
};

KaromatikOnline().then((module) => {
  bindModule(module);
  for (const request of waiting.splice(0)) handle(request);
});
