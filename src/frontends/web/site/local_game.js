// The game played in this browser: the module and its session in worker.js. Requests go in
// (start, resume, press, tap, none), snapshots come out to `onSnapshot`; each request's
// promise gives its answer's `taken`. Another way to play (a game with a friend elsewhere,
// guest_game.js) offers the page the same two things, from a worker of its own.
"use strict";

// A game run by the worker `script`: its requests and snapshots as above; `failure` is what
// the page says when the worker cannot start.
function karomatikWorkerGame(script, onSnapshot, onFailure, failure) {
  const worker = new Worker(script);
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
  worker.onerror = () => onFailure(failure);
  return {
    worker,
    send(request) {
      const id = nextRequest++;
      return new Promise((resolve) => {
        answers.set(id, resolve);
        worker.postMessage(Object.assign({ id }, request));
      });
    },
  };
}

function KaromatikLocalGame(onSnapshot, onFailure) {
  return karomatikWorkerGame("worker.js", onSnapshot, onFailure,
                             "Das Spiel konnte nicht starten.");
}
