// The page around the game, which runs in worker.js: draws the 80x25 screen model on the
// canvas in the PC's colours and font, sends keys and taps, plays the tones and offers
// window.karomatik to tests and assistive tools.
"use strict";

(function () {
  const COLS = 80, ROWS = 25, CELL_W = 8, CELL_H = 16, BORDER = 16;
  const WIDTH = COLS * CELL_W + 2 * BORDER, HEIGHT = ROWS * CELL_H + 2 * BORDER;
  const BLINK_HALF_PERIOD_MS = 267;
  const TICKS_PER_SECOND = 18.2;
  const VOLUME = 0.08;
  // The sixteen colours of the PC's text mode, by colour number.
  const PALETTE = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // Canvas pixels are RGBA bytes in memory: as little-endian words, 0xAABBGGRR.
  const PIXELS = PALETTE.map((rgb) =>
    (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16)) >>> 0);
  const KEY_NAMES = {
    ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
    Enter: "Enter", Backspace: "BSpace", Escape: "Escape", F1: "F1", " ": "Space",
  };

  const glyphs = Uint8Array.from(atob(KAROMATIK_FONT), (ch) => ch.charCodeAt(0));
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const image = context.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);
  const textLayer = document.getElementById("screen-text");
  const notice = document.getElementById("notice");
  const opponent = document.getElementById("opponent");
  const soundSwitch = document.getElementById("sound");
  const answerButtons = Array.from(document.querySelectorAll("button.answer"));

  const worker = new Worker("worker.js");
  let cells = new Uint8Array(COLS * ROWS * 4 + 1);
  let rows = [];
  let state = { finished: false, extraQuestion: false, computerThinking: false };
  let started = false;
  let blinkOn = true;
  let hasBlink = false;
  let nextRequest = 1;
  const answers = new Map();
  let audio = null;
  let nextToneAt = 0;
  let toneLog = [];
  const options = new URLSearchParams(location.search);

  // --- the screen ---
  function draw() {
    const border = PIXELS[cells[COLS * ROWS * 4]];
    pixels.fill(border);
    hasBlink = false;
    for (let row = 0; row < ROWS; row++) {
      for (let col = 0; col < COLS; col++) {
        const at = (row * COLS + col) * 4;
        const code = cells[at], blink = cells[at + 3] !== 0;
        const bg = PIXELS[cells[at + 2]];
        const fg = blink && !blinkOn ? bg : PIXELS[cells[at + 1]];
        hasBlink = hasBlink || blink;
        let pixel = (BORDER + row * CELL_H) * WIDTH + BORDER + col * CELL_W;
        for (let y = 0; y < CELL_H; y++, pixel += WIDTH) {
          const dots = glyphs[code * CELL_H + y];
          for (let x = 0; x < CELL_W; x++) pixels[pixel + x] = dots & (0x80 >> x) ? fg : bg;
        }
      }
    }
    context.putImageData(image, 0, 0);
  }

  // The largest size that fits the stage, keeping the aspect: whole device pixels per dot
  // where the window allows two or more, so that every dot is the same size.
  function fit() {
    const stage = document.getElementById("stage");
    const ratio = window.devicePixelRatio || 1;
    let scale = Math.min(stage.clientWidth / WIDTH, stage.clientHeight / HEIGHT) * ratio;
    if (scale >= 2) scale = Math.floor(scale);
    canvas.style.width = (WIDTH * scale) / ratio + "px";
    canvas.style.height = (HEIGHT * scale) / ratio + "px";
  }

  // --- tones ---
  function startAudio() {
    if (audio || !soundSwitch.checked) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
  }

  // The audio context takes some 40 ms to make: it is made once the answer to the first key
  // or tap is drawn, which still counts as the user's gesture that browsers want for sound.
  let audioWanted = false;
  function startAudioSoon() {
    if (!audio && soundSwitch.checked) audioWanted = true;
  }

  function playTone(hz, seconds) {
    if (!audio || !soundSwitch.checked) return;
    const start = Math.max(audio.currentTime, nextToneAt);
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = hz;
    gain.gain.value = VOLUME;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
    nextToneAt = start + seconds;
  }

  // --- the session ---
  function clockNow() {
    const given = options.get("clock");
    if (given && /^\d\d:\d\d:\d\d$/.test(given)) return given;
    const now = new Date();
    return [now.getHours(), now.getMinutes(), now.getSeconds()]
      .map((part) => String(part).padStart(2, "0")).join(":");
  }

  // Sends `request` to the game's thread; the promise gives the answer's `taken`.
  function send(request) {
    const id = nextRequest++;
    return new Promise((resolve) => {
      answers.set(id, resolve);
      worker.postMessage(Object.assign({ id }, request));
    });
  }

  function start() {
    notice.hidden = true;
    toneLog = [];
    state.finished = false;
    return send({ type: "start", clock: clockNow(), level1: 0, level2: Number(opponent.value) });
  }

  // A snapshot from the game's thread, after a request or a key of the computer's.
  function show(snapshot) {
    cells = snapshot.cells;
    rows = snapshot.rows;
    state = snapshot;
    textLayer.textContent = rows.join("\n");
    draw();
    for (const tone of snapshot.tones) {
      toneLog.push(tone);
      playTone(tone.hz, tone.ticks / TICKS_PER_SECOND);
    }
    for (const button of answerButtons) button.hidden = !snapshot.extraQuestion;
    if (snapshot.finished) {
      notice.textContent = "Das Programm ist beendet. Eine Taste oder ein Tippen beginnt neu.";
    }
    notice.hidden = !snapshot.finished;
    if (!started) {
      started = true;
      window.karomatik.titleShownAt = performance.now();
      document.documentElement.dataset.ready = "1";
      markReady();
    }
    const resolve = answers.get(snapshot.id);
    if (resolve) {
      answers.delete(snapshot.id);
      resolve(snapshot.taken);
    }
    if (audioWanted) {
      audioWanted = false;
      startAudio();
    }
  }

  function press(name) {
    if (state.finished) return start();
    return send({ type: "press", name: String(name) });
  }

  function tap(row, col) {
    if (state.finished) return start();
    return send({ type: "tap", row, col });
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

  function onKey(event) {
    const target = event.target;
    if (target && target.closest && target.closest("select, input, a, button, textarea")) {
      if (event.key !== "Escape" && event.key !== "F1") return;
    }
    const name = keyName(event);
    if (!name) return;
    event.preventDefault();
    press(name);
    startAudioSoon();
  }

  function onTap(event) {
    startAudioSoon();
    const box = canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) / box.width) * WIDTH - BORDER;
    const y = ((event.clientY - box.top) / box.height) * HEIGHT - BORDER;
    const col = Math.floor(x / CELL_W) + 1, row = Math.floor(y / CELL_H) + 1;
    if (row < 1 || row > ROWS || col < 1 || col > COLS) return;
    tap(row, col);
  }

  function blinkTick() {
    blinkOn = !blinkOn;
    if (hasBlink) draw();
  }

  // --- what tests and assistive tools read ---
  function screen() {
    const colours = [];
    for (let row = 0; row < ROWS; row++) {
      const line = [];
      for (let col = 0; col < COLS; col++) {
        const at = (row * COLS + col) * 4;
        line.push({ fg: cells[at + 1], bg: cells[at + 2], blink: cells[at + 3] !== 0 });
      }
      colours.push(line);
    }
    return { rows: rows.slice(), cells: colours, border: cells[COLS * ROWS * 4] };
  }

  let markReady;
  const ready = new Promise((resolve) => { markReady = resolve; });
  window.karomatik = {
    ready,
    screen,
    press: (name) => press(name),
    tap: (row, col) => tap(row, col),
    settled: () => send({ type: "none" }),
    tones: () => toneLog.slice(),
    computerThinking: () => state.computerThinking,
    soundState: () => (audio ? audio.state : "off"),
  };

  const level = options.get("computer");
  if (level && /^[0-4]$/.test(level)) opponent.value = level;
  worker.onmessage = (event) => show(event.data);
  start();
  fit();
  window.addEventListener("resize", fit);
  document.addEventListener("keydown", onKey);
  canvas.addEventListener("click", onTap);
  for (const button of document.querySelectorAll("button[data-key]")) {
    button.addEventListener("click", (event) => {
      press(button.dataset.key);
      startAudioSoon();
      // Clicked or tapped, the button gives the focus back, so the keys go to the game again.
      if (event.detail > 0) button.blur();
    });
  }
  opponent.addEventListener("change", () => {
    start();
    opponent.blur();
  });
  soundSwitch.addEventListener("change", () => {
    if (!soundSwitch.checked && audio) {
      audio.close();
      audio = null;
      nextToneAt = 0;
    }
    soundSwitch.blur();
  });
  setInterval(blinkTick, BLINK_HALF_PERIOD_MS);
})();
