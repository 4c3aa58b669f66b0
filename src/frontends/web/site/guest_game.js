// The game of a friend elsewhere, joined as his guest through the relay: online_worker.js
// runs the handshake and the sealed streams and draws what the host sends. It offers the
// page what the local game does (local_game.js); its snapshots also say whether the guest
// plays and, once the game is over, why (`online`). `join` holds the relay's WebSocket
// address for the channel and the code.
"use strict";

function KaromatikGuestGame(onSnapshot, onFailure, join) {
  const game = karomatikWorkerGame("online_worker.js", onSnapshot, onFailure,
                                   "Das Spiel mit dem Gastgeber konnte nicht starten.");
  game.send({ type: "join", url: join.url, code: join.code });
  window.addEventListener("pagehide", () => game.worker.postMessage({ id: 0, type: "leave" }));
  return game;
}

// The channel and the code of a game's link (`#CHANNEL-CODE`, or `#CHANNEL` alone, when the
// code comes another way), or null for any other fragment.
function karomatikLinkOf(fragment) {
  const parts = /^#([0-9a-f]{32})(?:-([a-z0-9-]{1,64}))?$/i.exec(fragment);
  return parts ? { channel: parts[1].toLowerCase(), code: parts[2] || "" } : null;
}

// The host's side of a game with a friend elsewhere: the session runs in online_worker.js,
// on the page's own relay (`relay`, its WebSocket origin), and its snapshots say whether the
// guest plays and give the link (with the code valid now) for the page to show.
function KaromatikHostGame(onSnapshot, onFailure, relay) {
  const game = karomatikWorkerGame("online_worker.js", onSnapshot, onFailure,
                                   "Das Spiel mit einem Freund konnte nicht starten.");
  game.send({ type: "host", relay: relay.relay, origin: relay.origin, clock: relay.clock });
  return game;
}
