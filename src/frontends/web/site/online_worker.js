// A game with a friend elsewhere, as his guest or as his host: the online module (the network
// game's own handshake, sealed streams and checks, and the host's whole session) and the
// relay's WebSocket run here, beside the page. The page sends join or host first, then
// press, tap and none requests; every answer, and every update from the other side, comes
// back as a snapshot of the screen and the new tones, as the local game's do. The code stays
// in this worker, the module and the host's link: only the handshake's messages, which prove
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
let hostApi = null;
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
    status: fn("online_status", "number", []),
    playerName: fn("online_player_name", "string", ["number"]),
    rowText: fn("online_row_text", "string", ["number"]),
    takeTones: fn("online_take_tones", "number", []),
    toneCount: fn("online_tone_count", "number", []),
    memory: () => module.HEAPU8,
  };
  hostApi = {
    channel: fn("online_host_channel", "string", []),
    start: fn("online_host_start", null, ["string", "string", "number"]),
    arrived: fn("online_host_guest_arrived", null, ["number"]),
    left: fn("online_host_guest_left", null, ["number"]),
    incoming: fn("online_host_incoming", "number", ["number"]),
    take: fn("online_host_take", null, ["number"]),
    breakConnection: fn("online_host_break", null, ["number"]),
    press: fn("online_host_press", "number", ["string", "number"]),
    tap: fn("online_host_tap", "number", ["number", "number", "number"]),
    tick: fn("online_host_tick", null, ["number"]),
    nextDue: fn("online_host_next_due", "number", ["number"]),
    nextOutgoing: fn("online_host_next_outgoing", "number", []),
    outgoingSize: fn("online_host_outgoing_size", "number", []),
    dropGuest: fn("online_host_drop_guest", "number", []),
    code: fn("online_host_code", "string", []),
    wrongCodes: fn("online_host_wrong_codes", "number", []),
    stage: fn("online_host_stage", "number", []),
    status: fn("online_host_status", "number", []),
    playerName: fn("online_host_player_name", "string", ["number"]),
    cells: fn("online_host_cells", "number", []),
    rowText: fn("online_host_row_text", "string", ["number"]),
    takeTones: fn("online_host_take_tones", "number", []),
    toneCount: fn("online_host_tone_count", "number", []),
    memory: () => module.HEAPU8,
  };
}

// The guest knows nothing of the session but the screen: before the game is on, no topic and
// no board for the words; then what the host's screens show (the page speaks of it as of a
// local game).
const NO_STATUS = { topic: -1, helpShown: false, currentPlayer: 1, scores: [0, 0], target: 0,
                    cursor: [1, 1], board: new Array(81).fill(0), names: ["", ""] };

function answer(id, taken) {
  const { cells, rows } = karomatikReadScreen(api);
  const playing = !ended && api.stage() === STAGE.playing;
  postMessage({
    id, taken, cells, rows, tones: karomatikReadTones(api), finished: ended !== null,
    extraQuestion: playing && rows.some((row) => row.includes("Extra jetzt einsetzen")),
    computerThinking: false, queued: 0, record: "",
    status: api.stage() >= STAGE.playing ? karomatikReadStatus(api) : NO_STATUS,
    online: { playing, ended, lost },
  }, [cells.buffer]);
}

// Everything the module has to send goes out, each message one binary frame (as the host
// too: `api` is then the host's).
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

// --- as the host: the session runs in the module, the relay's channel is this page's ---
const HOST_STAGE = { waiting: 0, playing: 1, away: 2, ended: 3 };
let hosting = null;  // the channel's link and relay address, once hosting

function answerHost(id, taken) {
  const { cells, rows } = karomatikReadScreen(hostApi);
  const stage = hostApi.stage();
  const code = hostApi.code();
  postMessage({
    id, taken, cells, rows, tones: karomatikReadTones(hostApi),
    finished: stage === HOST_STAGE.ended || ended !== null,
    extraQuestion: rows.some((row) => row.includes("Extra jetzt einsetzen")),
    computerThinking: false, queued: 0, record: "",
    status: karomatikReadStatus(hostApi),
    online: {
      hosting: true, playing: stage === HOST_STAGE.playing, ended, lost: false,
      link: code && hosting.open ? hosting.link + "-" + code : "",
      waiting: stage === HOST_STAGE.waiting, away: stage === HOST_STAGE.away,
      wrongCodes: hostApi.wrongCodes(), relayLost: !hosting.open,
    },
  }, [cells.buffer]);
}

// What the module has to send goes out, each frame one binary message, then the relay is
// told to drop the guest where the game ended his connection; the next tick is set.
function settleHost() {
  flush();
  if (hostApi.dropGuest() && socket && socket.readyState === WebSocket.OPEN) socket.send("drop");
  clearTimeout(timer);
  const now = performance.now();
  const due = hostApi.nextDue(now);
  if (due >= 0) {
    timer = setTimeout(() => {
      hostApi.tick(performance.now());
      settleHost();
      answerHost(0, true);
    }, Math.max(0, due - now));
  }
}

// The channel at the page's own relay; when the relay goes without refusing the host (a
// restart, say), the same channel is opened again a second later, so that the link holds.
function openChannel() {
  socket = new WebSocket(hosting.relay);
  socket.binaryType = "arraybuffer";
  socket.onmessage = (event) => {
    const now = performance.now();
    if (typeof event.data === "string") {
      if (event.data === "open") hosting.open = true;
      else if (event.data === "guest") hostApi.arrived(now);
      else if (event.data === "left") hostApi.left(now);
    } else {
      const bytes = new Uint8Array(event.data);
      const at = hostApi.incoming(bytes.length);
      if (at === 0) {
        hostApi.breakConnection(now);
      } else {
        hostApi.memory().set(bytes, at);
        hostApi.take(now);
      }
    }
    settleHost();
    answerHost(0, true);
  };
  socket.onclose = (event) => {
    const wasOpen = hosting.open;
    hosting.open = false;
    hostApi.left(performance.now());
    settleHost();
    if (hostApi.stage() === HOST_STAGE.ended) return;
    if (!wasOpen && CLOSED[event.code]) {
      ended = CLOSED[event.code];
    } else {
      ended = null;
      setTimeout(openChannel, 1000);
    }
    answerHost(0, true);
  };
}

function host(request) {
  api = hostApi;
  const channel = hostApi.channel();
  hosting = { open: false, link: String(request.origin) + "/#" + channel,
              relay: String(request.relay) + "/ws/host/" + channel };
  hostApi.start(String(request.clock), "karomatik --join " + hosting.link, performance.now());
  openChannel();
  settleHost();
  answerHost(request.id, true);
}

function handleHost(request) {
  let taken = false;
  if (hostApi.stage() !== HOST_STAGE.ended) {
    if (request.type === "press") taken = hostApi.press(String(request.name), performance.now()) !== 0;
    if (request.type === "tap") {
      taken = hostApi.tap(Number(request.row), Number(request.col), performance.now()) !== 0;
    }
    settleHost();
    if (hostApi.stage() === HOST_STAGE.ended && socket) socket.close(1000);
  }
  answerHost(request.id, taken);
}

function handle(request) {
  if (request.type === "host") return host(request);
  if (hosting) return handleHost(request);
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
