// The game played in this browser: the module and its session in worker.js. Requests go in
// (start, resume, press, tap, none), snapshots come out to `onSnapshot`; each request's
// promise gives its answer's `taken`. Another way to play (a game with a friend elsewhere)
// offers the page the same two things.
"use strict";

function KaromatikLocalGame(onSnapshot, onFailure) {
  const worker = new Worker("worker.js");
  const answers = new Map();
  let nextRequest = 1;
  worker.onmessage = (event) => {
    const snapshot = event.data;
    onSnapshot(snapshot);
    const resolve = answers.get(snapshot.id);
    if (resolve) {
      answers.delete(snapshot.id);
      resolve(snapshot.taken);
    }
  };
  worker.onerror = () => onFailure("Das Spiel konnte nicht starten.");
  return {
    send(request) {
      const id = nextRequest++;
      return new Promise((resolve) => {
        answers.set(id, resolve);
        worker.postMessage(Object.assign({ id }, request));
      });
    },
  };
}
