// The page around the game: shows the 80x25 screen model on the canvas (screen_view.js) and
// in words (spoken.js), sends keys and taps, plays the tones (tones.js), keeps the settings
// and the run in local storage and the settings in the address, and offers window.karomatik
// to tests and assistive tools. The game is reached through one object that takes requests
// and hands back snapshots (local_game.js, the worker), so that another way to play can
// stand in its place.
"use strict";

(function () {
  const BLINK_HALF_PERIOD_MS = 267;
  const TICKS_PER_SECOND = 18.2;
  const ESC_CONFIRM_MS = 4000;
  const NOTICE_MS = 4000;
  const KEY_NAMES = {
    ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
    Enter: "Enter", Backspace: "BSpace", Escape: "Escape", F1: "F1", F2: "F2", " ": "Space",
  };
  const TOPIC = KaromatikSpoken.TOPIC;
  const ENDED = "Das Programm ist beendet. Eine Taste oder ein Tippen beginnt neu.";
  const ENDED_ONLINE = "Das Programm ist beendet. Eine Taste oder ein Tippen beginnt ein Spiel " +
                       "in diesem Browser.";

  const $ = (id) => document.getElementById(id);
  const canvas = $("screen"), stage = $("stage"), loading = $("loading");
  const notice = $("notice"), announcer = $("announce"), textView = $("screen-text");
  const opponent = $("opponent"), soundSwitch = $("sound"), patternSwitch = $("patterns");
  const nameForm = $("name-form"), nameInput = $("name"), escButton = $("escape");
  const restartBar = $("restart");
  const codeForm = $("code-form"), codeInput = $("code");
  const friendButton = $("friend"), friendPanel = $("friend-panel");
  const answerButtons = Array.from(document.querySelectorAll("button.answer"));
  const options = new URLSearchParams(location.search);

  if (location.protocol === "file:") {
    loading.classList.add("failed");
    loading.textContent = "Karomatik läuft nur von einem Webserver aus, nicht als Datei: " +
      "scripts/serve-web.sh startet einen, dann http://127.0.0.1:8080/ öffnen.";
    return;
  }

  // --- settings: the address first, then what this browser kept ---
  const STORED = { opponent: "karomatik.opponent", sound: "karomatik.sound",
                   patterns: "karomatik.patterns", run: "karomatik.run" };
  function stored(key) {
    try { return localStorage.getItem(key); } catch (error) { return null; }
  }
  function setting(param, key, pattern, fallback) {
    for (const value of [options.get(param), stored(key)]) {
      if (value !== null && pattern.test(value)) return value;
    }
    return fallback;
  }
  opponent.value = setting("computer", STORED.opponent, /^[0-4]$/, "0");
  soundSwitch.checked = setting("ton", STORED.sound, /^[01]$/, "1") === "1";
  patternSwitch.checked = setting("muster", STORED.patterns, /^[01]$/, "0") === "1";
  function keepSettings() {
    const values = { computer: opponent.value, ton: soundSwitch.checked ? "1" : "0",
                     muster: patternSwitch.checked ? "1" : "0" };
    try {
      localStorage.setItem(STORED.opponent, values.computer);
      localStorage.setItem(STORED.sound, values.ton);
      localStorage.setItem(STORED.patterns, values.muster);
    } catch (error) { /* private windows may refuse storage: the address keeps them */ }
    const address = new URLSearchParams(location.search);
    for (const [name, value] of Object.entries(values)) address.set(name, value);
    history.replaceState(null, "", "?" + address.toString());
  }

  // --- the game kept for a reload: the record of the game under way and the run's options ---
  let run = null;
  function keepRun(snapshot) {
    if (!run || run.record === snapshot.record) return;
    run.record = snapshot.record;
    try {
      if (snapshot.finished || !run.record) localStorage.removeItem(STORED.run);
      else localStorage.setItem(STORED.run, JSON.stringify(run));
    } catch (error) { /* without storage a reload starts anew */ }
  }
  function keptRun() {
    try {
      const kept = JSON.parse(stored(STORED.run));
      if (kept && typeof kept.record === "string" && /^\d\d:\d\d:\d\d$/.test(kept.clock) &&
          kept.opponent === opponent.value && kept.patterns === patternSwitch.checked &&
          (!options.has("clock") || options.get("clock") === kept.clock)) {
        return kept;
      }
    } catch (error) { /* a broken entry is no game */ }
    return null;
  }

  const view = KaromatikScreenView.create(canvas, KAROMATIK_FONT);
  let current = null;  // the last snapshot
  let running = null;  // the settings the program was started with
  let started = false;
  let blinkOn = true;
  let toneLog = [];
  let keyFrames = [];
  let pendingInput = null;  // when the key or tap being answered came, for keyFrames
  let game = null;
  // A game's link (`#CHANNEL-CODE`) joins a friend's game as his guest.
  const link = karomatikLinkOf(location.hash);
  // As the host of a friend's game: the link with the code valid now, as the panel shows it.
  let hosting = false;
  let shownLink = "";
  const LEAVE_GUEST = " Eine Taste oder ein Tippen beginnt ein Spiel in diesem Browser.";
  const REJOIN = " Mit dem neuen Code, den der Gastgeber zeigt, wieder beitreten; eine Taste " +
                 "oder ein Tippen beginnt ein Spiel in diesem Browser.";

  function fail(text) {
    loading.hidden = false;
    loading.classList.add("failed");
    loading.textContent = text;
  }

  const tones = KaromatikTones.create(() => soundSwitch.checked);

  // --- what the page shows ---
  let noticeTimer = 0;
  function tell(text, lasting) {
    clearTimeout(noticeTimer);
    notice.textContent = text;
    if (!lasting) noticeTimer = setTimeout(showState, NOTICE_MS);
  }
  function showState() {
    if (!current) return;
    if (current.online && current.online.hosting) return tell(hostState(current.online), true);
    if (current.online) {
      if (current.online.ended && current.online.lost) askCode(current.online.ended + REJOIN);
      else if (current.online.ended) tell(current.online.ended + LEAVE_GUEST, true);
      else tell(current.online.playing ? "" : "Verbinde mit dem Gastgeber …", true);
      return;
    }
    if (current.finished) tell(ENDED, true);
    else if (current.queued) tell(current.queued + (current.queued === 1 ? " Taste wartet" :
                                  " Tasten warten") + " auf den Computer.", true);
    else tell("", true);
  }

  // What the host's page says beside the board: the link to send, a guest away, the relay.
  function hostState(online) {
    if (current.finished) return online.ended ? online.ended + LEAVE_GUEST : ENDED_ONLINE;
    if (online.relayLost) return "Die Verbindung zum Relay-Server ist abgebrochen; " +
                                 "sie wird neu aufgebaut …";
    const wrong = online.wrongCodes > 0 ? " Falsche Codes bisher: " + online.wrongCodes + "." : "";
    if (online.waiting) return "Diesen Link dem Freund schicken; er spielt Spieler 2." + wrong;
    if (online.away) return "Spieler 2 ist weg. Er tritt mit dem neuen Link wieder bei." + wrong;
    return "";
  }
  function hostStateKey(snapshot) {
    const online = snapshot.online;
    return online && online.hosting ? [online.playing, online.waiting, online.away,
                                       online.relayLost, online.wrongCodes].join() : "";
  }
  // The link panel follows the code: shown while a guest may join, gone while he plays.
  function showHostLink(online) {
    if (online.link === shownLink) return;
    shownLink = online.link;
    if (shownLink) showFriendLink(friendPanel, shownLink);
    else hideFriendLink(friendPanel);
  }

  function stageRoom() {
    let below = nameForm.hidden ? 0 : nameForm.offsetHeight + 8;
    if (!codeForm.hidden) below += codeForm.offsetHeight + 8;
    return [stage.clientWidth, Math.max(0, stage.clientHeight - below)];
  }

  function nameLine(rows) {
    return rows[9].includes("Spieler 2") ? 12 : 7;
  }
  // The name as the name entry shows it: from column 20 up to its cursor, the "-".
  function nameOnScreen(rows) {
    const line = rows[nameLine(rows) - 1].slice(19).trimEnd();
    return line.endsWith("-") ? line.slice(0, -1) : line;
  }
  function namesAsked(snapshot) {
    return !snapshot.finished && !snapshot.computerThinking && !snapshot.status.helpShown &&
           snapshot.status.topic === TOPIC.names;
  }

  function show(snapshot) {
    const before = current;
    current = snapshot;
    if (namesAsked(snapshot)) nameInput.value = nameOnScreen(snapshot.rows);
    view.show(snapshot.cells);
    const drawnAt = performance.now();
    for (const tone of snapshot.tones) {
      toneLog.push(tone);
      tones.play(tone.hz, tone.ticks / TICKS_PER_SECOND);
    }
    for (const button of answerButtons) button.classList.toggle("unasked", !snapshot.extraQuestion);
    if (snapshot.online && snapshot.online.hosting) showHostLink(snapshot.online);
    if (!before || before.finished !== snapshot.finished || before.queued !== snapshot.queued ||
        hostStateKey(before) !== hostStateKey(snapshot) ||
        (snapshot.online && before.online && snapshot.online.playing !== before.online.playing)) {
      showState();
    }
    if (!started) {
      started = true;
      loading.hidden = true;
      window.karomatik.titleShownAt = drawnAt;
      document.documentElement.dataset.ready = "1";
      markReady();
    }
    const input = snapshot.id !== 0 ? pendingInput : null;
    if (input) pendingInput = null;
    // The words and the sound wait until the frame is out: they never hold it up.
    requestAnimationFrame(() => {
      if (input) {
        keyFrames.push({ kind: input.kind, at: input.at, handled: input.handled, drawn: drawnAt,
                         frame: performance.now() });
        if (keyFrames.length > 1000) keyFrames.shift();
      }
      setTimeout(() => afterFrame(snapshot), 0);
    });
  }

  // The name field comes and goes, and the screen takes the room it leaves or is laid out
  // anew for the game screen on a narrow stage, once the frame with the key's answer is out.
  function relayout() {
    const asking = namesAsked(current);
    const formChanged = nameForm.hidden === asking;
    if (formChanged) {
      nameForm.hidden = !asking;
      if (!asking && document.activeElement === nameInput) nameInput.blur();
    }
    const [width, height] = stageRoom();
    if (formChanged || view.wantsLayout(width, height)) view.fit(width, height);
  }

  // The last snapshot put into words: what the next one changed is told against it.
  let spoken = null;
  function afterFrame(snapshot) {
    keepRun(snapshot);
    if (snapshot !== current) return;
    relayout();
    tones.startIfWanted();
    KaromatikSpoken.render(textView, snapshot);
    const said = KaromatikSpoken.announce(spoken, snapshot);
    spoken = snapshot;
    if (said) announcer.textContent = said;
  }

  // --- the session ---
  function clockNow() {
    const given = options.get("clock");
    if (given && /^\d\d:\d\d:\d\d$/.test(given)) return given;
    const now = new Date();
    return [now.getHours(), now.getMinutes(), now.getSeconds()]
      .map((part) => String(part).padStart(2, "0")).join(":");
  }

  function start() {
    toneLog = [];
    restartBar.hidden = true;
    running = { opponent: opponent.value, patterns: patternSwitch.checked };
    run = { clock: clockNow(), opponent: running.opponent, patterns: running.patterns,
            record: "" };
    return game.send({ type: "start", clock: run.clock, level1: 0,
                       level2: Number(running.opponent), patterns: running.patterns });
  }

  // Goes on with the game kept before the reload: the worker continues it from its record,
  // or, where the record does not hold, starts anew.
  function resume(kept) {
    running = { opponent: kept.opponent, patterns: kept.patterns };
    run = { clock: kept.clock, opponent: kept.opponent, patterns: kept.patterns, record: "" };
    return game.send({ type: "resume", clock: kept.clock, level1: 0,
                       level2: Number(kept.opponent), patterns: kept.patterns,
                       record: kept.record }).then((taken) => {
      tell(taken ? "Das Spiel geht weiter, wo es vor dem Neuladen stand."
                 : "Das letzte Spiel ließ sich nicht fortsetzen; es beginnt neu.");
    });
  }

  // A guest whose game is over comes back to this browser's own game.
  function leaveGuest() {
    location.replace(location.pathname + location.search);
    return Promise.resolve(false);
  }

  function press(name) {
    if (!game) return Promise.resolve(false);
    if (current && current.finished) return link || hosting ? leaveGuest() : start();
    return game.send({ type: "press", name: String(name) });
  }

  function tap(row, col) {
    if (!game) return Promise.resolve(false);
    if (current && current.finished) return link || hosting ? leaveGuest() : start();
    return game.send({ type: "tap", row, col });
  }

  function inGame() {
    return current && !current.finished && current.status.topic !== TOPIC.title;
  }

  // A new opponent or look restarts the program: at once on the title or after the end, and
  // mid-game only once the player has agreed.
  function settingsChanged() {
    keepSettings();
    if (link || hosting) return;  // a friend's game has the settings it began with
    if (!inGame()) {
      start();
      return;
    }
    const label = opponent.options[opponent.selectedIndex].textContent;
    $("restart-text").textContent = "Neu beginnen (" + label + ")? Das laufende Spiel endet.";
    restartBar.hidden = false;
  }
  function keepPlaying() {
    opponent.value = running.opponent;
    patternSwitch.checked = running.patterns;
    keepSettings();
    restartBar.hidden = true;
  }

  // --- input ---
  function keyName(event) {
    if (event.ctrlKey || event.metaKey) {
      if (!event.getModifierState || !event.getModifierState("AltGraph")) return null;
    } else if (event.altKey) {
      return null;
    }
    if (KEY_NAMES[event.key]) return KEY_NAMES[event.key];
    if (event.key.length === 1 && event.key >= " " && event.key <= "~") return event.key;
    return null;
  }

  function wantSound() {
    tones.want();
  }

  // Keys go to the game unless a control needs them: the name field its characters, the
  // opponent list its cursor keys, a button or switch Enter and Space. Esc in a control
  // leaves the control, so the next Esc is the game's.
  function onKey(event) {
    const target = event.target;
    const control = target && target.closest && target.closest("button, a, summary, input, select");
    if (control && event.key !== "F1" && event.key !== "F2") {
      if (event.key === "Escape" && control !== nameInput) {
        event.preventDefault();
        $("settings").open = false;
        control.blur();
        return;
      }
      if (control === nameInput && event.key !== "Escape") return;
      if (control === codeInput) return;
      if (control.tagName === "SELECT") return;
      if (control !== nameInput && (event.key === "Enter" || event.key === " ")) return;
    }
    const name = keyName(event);
    if (!name) return;
    event.preventDefault();
    pendingInput = { kind: "key", at: event.timeStamp, handled: performance.now() };
    press(name);
    wantSound();
  }

  function onTap(event) {
    wantSound();
    const box = canvas.getBoundingClientRect();
    const cell = view.cellAt((event.clientX - box.left) * (canvas.width / box.width),
                             (event.clientY - box.top) * (canvas.height / box.height));
    if (!cell || (current && namesAsked(current))) return;
    pendingInput = { kind: "tap", at: event.timeStamp, handled: performance.now() };
    tap(cell.row, cell.col);
  }

  // The name field: what is typed there goes to the game as keys, and the field then shows
  // the name as the game took it; characters it refused are named.
  let typing = Promise.resolve();
  function onNameInput() {
    typing = typing.then(async () => {
      if (!current || !namesAsked(current)) return;
      const typed = nameInput.value, shown = nameOnScreen(current.rows);
      let common = 0;
      while (common < typed.length && common < shown.length && typed[common] === shown[common]) {
        common++;
      }
      const keys = [];
      for (let i = common; i < shown.length; i++) keys.push("BSpace");
      const added = typed.slice(common);
      for (const ch of added) keys.push(ch === " " ? "Space" : ch);
      if (!keys.length) return;
      wantSound();
      let last = null;
      for (const key of keys) last = press(key);
      await last;
      const now = nameOnScreen(current.rows);
      if (now !== typed) {
        const refused = Array.from(added).filter((ch, at) => now[common + at] !== ch);
        tell("Nicht angenommen: " + (refused.length ? refused.map((ch) => "„" + ch + "“")
          .join(" ") : "der Name ist voll") + ". Erlaubt sind bis zu 16 Zeichen ohne Umlaute.");
      }
      nameInput.value = now;
    });
  }

  // Esc from a button: on the touch of a finger or the click of a mouse only after a second
  // tap within a few seconds, from the keyboard at once.
  let escArmed = 0;
  function disarmEsc() {
    clearTimeout(escArmed);
    escArmed = 0;
    escButton.classList.remove("confirming");
    escButton.textContent = "Esc";
    escButton.removeAttribute("aria-label");
  }
  function onEscButton(event) {
    if (event.detail > 0 && !escArmed && current && !current.finished) {
      escButton.classList.add("confirming");
      escButton.textContent = "Esc ?";
      escButton.setAttribute("aria-label", "Esc ? Zum Bestätigen noch einmal tippen");
      tell("Noch einmal auf Esc tippen, um es zu bestätigen.");
      escArmed = setTimeout(() => {
        disarmEsc();
        showState();
      }, ESC_CONFIRM_MS);
      return;
    }
    disarmEsc();
    showState();
    pendingInput = { kind: "tap", at: event.timeStamp };
    press("Escape");
    wantSound();
  }

  function blinkTick() {
    blinkOn = !blinkOn;
    view.setBlink(blinkOn);
  }

  function fit() {
    const [width, height] = stageRoom();
    view.fit(width, height);
  }

  // --- what tests and assistive tools read ---
  function screen() {
    const colours = [];
    for (let row = 0; row < 25; row++) {
      const line = [];
      for (let col = 0; col < 80; col++) {
        const at = (row * 80 + col) * 4;
        const cells = current.cells;
        line.push({ fg: cells[at + 1], bg: cells[at + 2], blink: cells[at + 3] !== 0 });
      }
      colours.push(line);
    }
    return { rows: current.rows.slice(), cells: colours, border: current.cells[80 * 25 * 4] };
  }

  let markReady;
  const ready = new Promise((resolve) => { markReady = resolve; });
  window.karomatik = {
    ready,
    screen,
    press: (name) => press(name),
    tap: (row, col) => tap(row, col),
    // Once every request sent so far is answered and its frame is out and laid out.
    settled: () => (game ? game.send({ type: "none" }) : Promise.resolve())
      .then(() => new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(resolve, 0));
    })),
    tones: () => toneLog.slice(),
    computerThinking: () => current.computerThinking,
    soundState: () => tones.state(),
    // Where cell `row`, `col` is on the page (CSS pixels of the viewport) and on the canvas.
    cellBox(row, col) {
      const rect = view.cellRect(row, col), box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return { left: box.left + rect.x * sx, top: box.top + rect.y * sy,
               width: rect.width * sx, height: rect.height * sy };
    },
    cellPixels: (row, col) => view.cellRect(row, col),
    split: () => view.split(),
    // For each key and tap answered: when it came, when its answer was drawn, and the frame.
    keyFrames: () => keyFrames.slice(),
    announced: () => announcer.textContent,
    status: () => current.status,
    // As a friend's guest: whether the game is on and, once it is over, why.
    online: () => (current && current.online) || null,
  };

  // The guest joins with the link's code, or asks for it; the code then leaves the address,
  // so that it stays in no history and in no bookmark.
  function joinAsGuest(code) {
    $("hint").hidden = true;  // the tip is for a game at this screen, not over the network
    history.replaceState(null, "", location.pathname + location.search + "#" + link.channel);
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    game = KaromatikGuestGame(show, fail, {
      url: scheme + location.host + "/ws/join/" + link.channel, code });
    tell("Verbinde mit dem Gastgeber …", true);
  }
  // A game's link opened in this tab later joins that game.
  window.addEventListener("hashchange", () => {
    const next = karomatikLinkOf(location.hash);
    if (next && (!link || next.channel !== link.channel || next.code)) location.reload();
  });
  // The code asked for: before the first join, and after a lost connection for a rejoin
  // with the host's fresh code.
  function askCode(text) {
    if (codeForm.hidden) {
      codeForm.hidden = false;
      fit();
      codeInput.focus();
    }
    tell(text, true);
  }
  codeForm.addEventListener("submit", (event) => {
    event.preventDefault();
    const code = codeInput.value.trim();
    if (!code || (game && !(current && current.online && current.online.lost))) return;
    if (game) game.worker.terminate();
    codeInput.value = "";
    codeForm.hidden = true;
    fit();
    joinAsGuest(code);
  });
  // A game with a friend elsewhere, hosted here: the session moves to the online worker, on a
  // fresh channel at the relay that serves this page.
  function hostFriend() {
    if (link || hosting) return;
    hosting = true;
    $("hint").hidden = true;  // no tip over the network
    $("settings").open = false;
    run = null;
    friendButton.hidden = true;
    if (game) game.worker.terminate();
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    game = KaromatikHostGame(show, fail, {
      relay: scheme + location.host, origin: location.origin, clock: clockNow() });
    tell("Das Spiel für einen Freund wird eröffnet …", true);
  }
  friendButton.addEventListener("click", (event) => {
    hostFriend();
    if (event.detail > 0) friendButton.blur();
  });
  if (link) friendButton.hidden = true;
  if (link && link.code) {
    joinAsGuest(link.code);
  } else if (link) {
    loading.hidden = true;
    askCode("Zum Beitreten den Code eingeben, den der Gastgeber zeigt.");
  } else {
    game = KaromatikLocalGame(show, fail);
    const kept = keptRun();
    if (kept) resume(kept);
    else start();
  }
  fit();
  window.addEventListener("resize", fit);
  document.addEventListener("keydown", onKey);
  // A tap counts when the finger lifts, without waiting for the browser's click after it.
  canvas.addEventListener("pointerup", (event) => {
    if (event.isPrimary && event.button === 0) onTap(event);
  });
  // On the name entry a tap raises the name field's keyboard (after the click, which would
  // otherwise take the focus back).
  canvas.addEventListener("click", () => {
    if (current && namesAsked(current) && !nameForm.hidden) nameInput.focus();
  });
  for (const button of document.querySelectorAll("button[data-key]")) {
    if (button === escButton) continue;
    button.addEventListener("click", (event) => {
      pendingInput = { kind: "tap", at: event.timeStamp };
      press(button.dataset.key);
      wantSound();
      // Clicked or tapped, the button gives the focus back, so the keys go to the game again.
      if (event.detail > 0) button.blur();
    });
  }
  escButton.addEventListener("click", (event) => {
    onEscButton(event);
    if (event.detail > 0) escButton.blur();
  });
  nameInput.addEventListener("input", onNameInput);
  nameForm.addEventListener("submit", (event) => {
    event.preventDefault();
    typing = typing.then(() => press("Enter"));
  });
  // Picked with a mouse or a finger, the list gives the focus back so that the cursor keys go
  // to the game; picked with the cursor keys, it keeps them for the next pick.
  let pickedByPointer = false;
  opponent.addEventListener("pointerdown", () => { pickedByPointer = true; });
  opponent.addEventListener("keydown", () => { pickedByPointer = false; });
  opponent.addEventListener("change", () => {
    settingsChanged();
    if (pickedByPointer) opponent.blur();
  });
  patternSwitch.addEventListener("change", settingsChanged);
  $("restart-yes").addEventListener("click", () => {
    start();
    $("restart-yes").blur();
  });
  $("restart-no").addEventListener("click", () => {
    keepPlaying();
    $("restart-no").blur();
  });
  // Closing the settings with the question open keeps the game as it is.
  $("settings").addEventListener("toggle", () => {
    if (!$("settings").open && !restartBar.hidden) keepPlaying();
  });
  soundSwitch.addEventListener("change", () => {
    keepSettings();
    if (!soundSwitch.checked) tones.stop();
  });
  setInterval(blinkTick, BLINK_HALF_PERIOD_MS);
  if ("serviceWorker" in navigator) {
    // A new version of the page takes over from the old one at once; a page the old one
    // served loads anew then (a game under way goes on, see resume), so that its files never
    // mix with the new version's.
    const servedByCache = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (servedByCache) location.reload();
    });
    window.addEventListener("load", () => {
      // Asked at every visit whether a new version is out (offline the question fails).
      navigator.serviceWorker.register("service-worker.js")
        .then((registration) => registration.update()).catch(() => {});
    });
  }
})();
