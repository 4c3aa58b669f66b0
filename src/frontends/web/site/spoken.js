// The game in words for assistive technology: what a snapshot changed, said in German for the
// page's live region (claims, squares, the score, whose turn, the extra question, the
// result), and the screen as text (the board as a table of its fields, the title as words).
"use strict";

const KaromatikSpoken = (function () {
  // The screen's topics, as the session numbers them (HelpTopic).
  const TOPIC = { title: 0, names: 1, target: 2, move: 3, extraQuestion: 4, selection: 5,
                  block: 6, result: 7 };
  const GAME_TOPICS = [TOPIC.move, TOPIC.extraQuestion, TOPIC.selection, TOPIC.block,
                       TOPIC.result];
  const DRAWING = /[█▓▒░▄▀╔╗╚╝═║╟╢╤╧┼─│]/g;

  function playerName(status, player) {
    const name = status.names[player - 1].trim();
    return name ? name : "Spieler " + player;
  }

  function fieldValue(status, row, col) {
    return status.board[(row - 1) * 9 + col - 1];
  }

  // Cell value `value` in words: empty, or dark or bright and whose.
  function describeValue(status, value) {
    if (value === 0) return "leer";
    const player = value === 1 || value === 5 ? 1 : 2;
    return (value <= 2 ? "dunkel, " : "hell, ") + playerName(status, player);
  }

  function place(row, col) {
    return "Reihe " + row + ", Spalte " + col;
  }

  // A row of the screen without the block, shade and frame characters.
  function words(text) {
    return text.replace(DRAWING, " ").replace(/\s+/g, " ").trim();
  }

  function lines(rows, from, to, col0, col1) {
    const said = [];
    for (let row = from; row <= to; row++) {
      const text = words(rows[row - 1].slice(col0 - 1, col1));
      if (text) said.push(text);
    }
    return said;
  }

  function onGameScreen(snapshot) {
    return !snapshot.finished && !snapshot.status.helpShown &&
           GAME_TOPICS.includes(snapshot.status.topic);
  }

  // What the screen says beside the board (panel and prompt lines), or on other screens all
  // of it; the title as its banner.
  function screenLines(snapshot) {
    const rows = snapshot.rows;
    if (snapshot.finished) return [];
    if (!snapshot.status.helpShown && snapshot.status.topic === TOPIC.title) {
      return ["Titelbild: Karomatik", ...lines(rows, 22, 25, 1, 80)];
    }
    if (onGameScreen(snapshot)) {
      return [...lines(rows, 1, 1, 1, 80), ...lines(rows, 2, 22, 41, 80),
              ...lines(rows, 23, 25, 1, 80)];
    }
    return lines(rows, 1, 25, 1, 80);
  }

  // The changes of the board from `before` to `after` in words.
  function boardChanges(before, after) {
    const said = [];
    for (let row = 1; row <= 9; row++) {
      for (let col = 1; col <= 9; col++) {
        const was = fieldValue(before, row, col), now = fieldValue(after, row, col);
        if (was === now) continue;
        const owner = now === 1 || now === 5 ? 1 : now === 0 ? 0 : 2;
        if (was === 0) {
          said.push(playerName(after, owner) + " besetzt " + place(row, col) + ".");
        } else if (now === was + 4) {
          continue;  // a field of a square: told as the square
        } else if (now === 0) {
          said.push(place(row, col) + " ist wieder leer.");
        } else if (now === was - 4) {
          said.push(place(row, col) + " wird dunkel.");
        } else {
          said.push(place(row, col) + " geht an " + playerName(after, owner) + ".");
        }
      }
    }
    for (const player of [1, 2]) {
      const squares = after.scores[player - 1] - before.scores[player - 1];
      if (squares > 0) {
        said.push(playerName(after, player) + " wertet " +
                  (squares === 1 ? "ein Quadrat" : squares + " Quadrate") + ".");
      }
    }
    return said;
  }

  // What happened from snapshot `before` (null at the start) to `after`, in sentences.
  function announce(before, after) {
    if (after.finished) {
      return before && before.finished ? "" : "Das Programm ist beendet.";
    }
    const status = after.status;
    if (status.helpShown) {
      return before && before.status.helpShown ? "" : "Hilfe. " + screenLines(after).join(" ");
    }
    const sameScreen = before && !before.finished && !before.status.helpShown &&
                       before.status.topic === status.topic;
    if (!onGameScreen(after)) {
      if (sameScreen) return lines(after.rows, 1, 25, 1, 80).slice(0, 3).join(" ");
      return screenLines(after).join(" ");
    }
    const said = [];
    const wasPlaying = before && onGameScreen(before);
    if (!wasPlaying) said.push("Das Spiel beginnt. Ziel: " + status.target + " Quadrate.");
    if (wasPlaying) said.push(...boardChanges(before.status, status));
    const scoreChanged = wasPlaying && (before.status.scores[0] !== status.scores[0] ||
                                        before.status.scores[1] !== status.scores[1]);
    if (scoreChanged) {
      said.push("Stand: " + playerName(status, 1) + " " + status.scores[0] + ", " +
                playerName(status, 2) + " " + status.scores[1] + ".");
    }
    if (status.topic === TOPIC.result) {
      if (!sameScreen) said.push("Ergebnis: " + lines(after.rows, 4, 8, 41, 80).join(" ") + ".");
      return said.join(" ");
    }
    if (!wasPlaying || before.status.currentPlayer !== status.currentPlayer) {
      said.push(playerName(status, status.currentPlayer) + " ist am Zug.");
    }
    if (!sameScreen || !wasPlaying) {
      const prompt = lines(after.rows, 23, 24, 1, 80).join(" ");
      if (prompt) said.push(prompt + (status.topic === TOPIC.extraQuestion ? " J oder N." : ""));
    }
    const [row, col] = status.cursor;
    if (said.length === 0 || (wasPlaying && (before.status.cursor[0] !== row ||
                                             before.status.cursor[1] !== col))) {
      said.push("Cursor " + place(row, col) + ": " +
                describeValue(status, fieldValue(status, row, col)) + ".");
    }
    return said.join(" ");
  }

  // The screen as text into `container`: its lines, and on the game screen a table of the
  // board's fields.
  function render(container, snapshot) {
    const doc = container.ownerDocument;
    const parts = [];
    for (const line of screenLines(snapshot)) {
      const p = doc.createElement("p");
      p.textContent = line;
      parts.push(p);
    }
    if (onGameScreen(snapshot)) {
      const status = snapshot.status;
      const table = doc.createElement("table");
      const caption = doc.createElement("caption");
      caption.textContent = "Das Brett, 9 mal 9 Felder";
      table.append(caption);
      const head = doc.createElement("tr");
      head.append(doc.createElement("td"));
      for (let col = 1; col <= 9; col++) {
        const th = doc.createElement("th");
        th.scope = "col";
        th.textContent = "Spalte " + col;
        head.append(th);
      }
      table.append(head);
      for (let row = 1; row <= 9; row++) {
        const tr = doc.createElement("tr");
        const th = doc.createElement("th");
        th.scope = "row";
        th.textContent = "Reihe " + row;
        tr.append(th);
        for (let col = 1; col <= 9; col++) {
          const td = doc.createElement("td");
          const cursor = status.cursor[0] === row && status.cursor[1] === col;
          td.textContent = describeValue(status, fieldValue(status, row, col)) +
                           (cursor ? ", Cursor" : "");
          tr.append(td);
        }
        table.append(tr);
      }
      parts.push(table);
    }
    container.replaceChildren(...parts);
  }

  return { announce, render, describeValue, TOPIC };
})();
