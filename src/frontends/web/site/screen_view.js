// The canvas view of the 80x25 screen model: lays the model out in one or two parts (on a
// narrow, tall stage the game screen's board half and panel half stacked, each cell shown
// once), draws it at the device's own pixel size with every cell the same whole number of
// pixels (the font's dots averaged over each pixel, so strokes are even at any scale), redraws
// only the cells that changed, and maps a point on the canvas back to its cell.
"use strict";

const KaromatikScreenView = (function () {
  const COLS = 80, ROWS = 25, DOT_W = 8, DOT_H = 16;
  // The sixteen colours of the PC's text mode, by colour number.
  const PALETTE = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // A field of the board is four cells wide: at least 36 CSS pixels where the board is split.
  const LEAST_SPLIT_CELL_CSS = 9;
  // Up to this many changed cells go to the canvas one by one, more as one picture.
  const MANY_CELLS = 160;

  // The dots of code `code`, row `y` (0 to 15), as a byte whose top bit is the left dot.
  function glyphRows(font) {
    return Uint8Array.from(atob(font), (ch) => ch.charCodeAt(0));
  }

  // How much of each dot along one axis a pixel covers: for each of `pixels` pixels across
  // `dots` dots, pairs of dot index and covered fraction.
  function coverage(pixels, dots) {
    const spans = [];
    for (let p = 0; p < pixels; p++) {
      const from = (p * dots) / pixels, to = ((p + 1) * dots) / pixels;
      const span = [];
      for (let d = Math.floor(from); d < to && d < dots; d++) {
        const part = (Math.min(to, d + 1) - Math.max(from, d)) * (pixels / dots);
        if (part > 1e-6) span.push(d, part);
      }
      spans.push(span);
    }
    return spans;
  }

  function create(canvas, font) {
    const dots = glyphRows(font);
    const context = canvas.getContext("2d");
    const masks = new Map();  // "w x h" -> ink per pixel of every code, 0 to 255
    let parts = [];
    let image = null, pixels = null;
    let cells = new Uint8Array(COLS * ROWS * 4 + 1);
    let blinkOn = true;
    let ratio = 1;

    // The ink of the glyphs at `w` x `h` pixels a cell, each glyph made when first drawn.
    function maskFor(w, h) {
      const key = w + "x" + h;
      if (masks.has(key)) return masks.get(key);
      const across = coverage(w, DOT_W), down = coverage(h, DOT_H);
      const mask = new Uint8Array(256 * w * h);
      // Per glyph row: 0 without ink, 1 all ink, 2 mixed, so that most rows are one fill.
      const rowKinds = new Uint8Array(256 * h);
      const made = new Uint8Array(256);
      function make(code) {
        made[code] = 1;
        for (let y = 0; y < h; y++) {
          const rowSpan = down[y];
          for (let x = 0; x < w; x++) {
            const colSpan = across[x];
            let ink = 0;
            for (let i = 0; i < rowSpan.length; i += 2) {
              const bits = dots[code * DOT_H + rowSpan[i]];
              for (let j = 0; j < colSpan.length; j += 2) {
                if (bits & (0x80 >> colSpan[j])) ink += rowSpan[i + 1] * colSpan[j + 1];
              }
            }
            mask[(code * h + y) * w + x] = Math.round(Math.min(1, ink) * 255);
          }
          const row = mask.subarray((code * h + y) * w, (code * h + y + 1) * w);
          rowKinds[code * h + y] = row.every((ink) => ink === 0) ? 0
            : row.every((ink) => ink === 255) ? 1 : 2;
        }
      }
      const glyphs = { mask, rowKinds, made, make };
      masks.set(key, glyphs);
      return glyphs;
    }

    // Canvas pixels are RGBA bytes in memory: as little-endian words, 0xAABBGGRR.
    function word(rgb) {
      return (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16)) >>> 0;
    }
    const WORDS = PALETTE.map(word);
    // The pixel for each amount of ink of colour `fg` on colour `bg`, made when first needed.
    const blends = [];
    function blend(fg, bg) {
      const key = fg * 16 + bg;
      if (blends[key]) return blends[key];
      const table = new Uint32Array(256);
      for (let ink = 0; ink < 256; ink++) {
        let rgb = 0;
        for (const shift of [16, 8, 0]) {
          const f = (PALETTE[fg] >> shift) & 0xff, b = (PALETTE[bg] >> shift) & 0xff;
          rgb |= Math.round(b + ((f - b) * ink) / 255) << shift;
        }
        table[ink] = word(rgb);
      }
      blends[key] = table;
      return table;
    }

    // Whether the model shows the game screen: the board's frame from row 4 to row 22.
    function showsBoard() {
      const at = (row, col) => cells[((row - 1) * COLS + col - 1) * 4];
      return at(4, 3) === 0xc9 && at(22, 3) === 0xc8 && at(4, 39) === 0xbb;
    }

    // The parts for a stage of `width` x `height` CSS pixels: each a block of the model's rows
    // and columns with its cell size in device pixels and its place on the canvas.
    function partsFor(width, height) {
      const w = width * ratio, h = height * ratio;
      const split = showsBoard() && height > width;
      if (!split) {
        // A border of one cell width left and right and half a cell height above and below.
        const cell = Math.max(1, Math.floor(Math.min(w / (COLS + 2), h / (2 * ROWS + 2))));
        return [{ row: 1, col: 1, rows: ROWS, cols: COLS, cell, border: cell, x: 0, y: 0 }];
      }
      // Rows 1 to 22 of the board half, then of the panel half, then the prompt rows 23 to 25
      // across; the board half at least big enough for 36 pixels a field where the width
      // allows it, bigger when the height leaves the rest enough; borders of half a cell.
      const TOP = 22;
      const half = Math.floor(w / (COLS / 2 + 1)), across = Math.floor(w / (COLS + 1));
      const least = Math.ceil(LEAST_SPLIT_CELL_CSS * ratio);
      const board = Math.max(1, Math.min(half, Math.max(least, Math.floor((0.55 * h) /
                                                                          (2 * TOP + 1)))));
      const rest = h - (2 * TOP + 1) * board;
      const promptUnits = 2 * (ROWS - TOP) + 1, panelUnits = 2 * TOP + 1;
      const prompt = Math.max(1, Math.min(across, Math.floor(rest / (panelUnits + promptUnits))));
      const panel = Math.max(1, Math.min(half, Math.floor((rest - promptUnits * prompt) /
                                                          panelUnits)));
      const part = (row, col, rows, cols, cell) =>
        ({ row, col, rows, cols, cell, border: Math.round(cell / 2), x: 0, y: 0 });
      const laid = [part(1, 1, TOP, COLS / 2, board), part(1, COLS / 2 + 1, TOP, COLS / 2, panel),
                    part(TOP + 1, 1, ROWS - TOP, COLS, prompt)];
      for (let i = 1; i < laid.length; i++) laid[i].y = laid[i - 1].y + partHeight(laid[i - 1]);
      return laid;
    }

    function partWidth(part) { return part.cols * part.cell + 2 * part.border; }
    function partHeight(part) { return part.rows * 2 * part.cell + 2 * part.border; }

    // Lays the model out for the stage and draws all of it.
    function fit(width, height) {
      ratio = window.devicePixelRatio || 1;
      parts = partsFor(width, height);
      const total = Math.max(...parts.map(partWidth));
      for (const part of parts) part.x = Math.floor((total - partWidth(part)) / 2);
      const last = parts[parts.length - 1];
      canvas.width = total;
      canvas.height = last.y + partHeight(last);
      canvas.style.width = canvas.width / ratio + "px";
      canvas.style.height = canvas.height / ratio + "px";
      image = context.createImageData(canvas.width, canvas.height);
      pixels = new Uint32Array(image.data.buffer);
      for (const part of parts) part.shown = new Int32Array(part.rows * part.cols).fill(-1);
      paint(true);
    }

    // Draws the cells that changed since they were last drawn (all of them with `all`) and
    // hands the canvas the pixels of each: cell by cell when few changed, else all at once.
    function paint(all) {
      if (!pixels) return;
      const width = canvas.width;
      if (all) pixels.fill(WORDS[cells[COLS * ROWS * 4]]);
      const changed = [];
      for (const part of parts) {
        const w = part.cell, h = 2 * part.cell;
        const { mask, rowKinds, made, make } = maskFor(w, h);
        for (let r = 0; r < part.rows; r++) {
          for (let c = 0; c < part.cols; c++) {
            const at = ((part.row - 1 + r) * COLS + part.col - 1 + c) * 4;
            const code = cells[at], blink = cells[at + 3] !== 0;
            const bg = cells[at + 2], fg = blink && !blinkOn ? bg : cells[at + 1];
            const look = (code << 8) | (fg << 4) | bg;
            if (part.shown[r * part.cols + c] === look) continue;
            part.shown[r * part.cols + c] = look;
            const x0 = part.x + part.border + c * w, y0 = part.y + part.border + r * h;
            const inks = blend(fg, bg);
            if (!made[code]) make(code);
            for (let y = 0; y < h; y++) {
              let pixel = (y0 + y) * width + x0;
              const kind = rowKinds[code * h + y];
              if (kind !== 2) {
                pixels.fill(kind === 0 ? inks[0] : inks[255], pixel, pixel + w);
                continue;
              }
              let from = (code * h + y) * w;
              for (let x = 0; x < w; x++) pixels[pixel++] = inks[mask[from++]];
            }
            changed.push(x0, y0, w, h);
          }
        }
      }
      if (all || changed.length > 4 * MANY_CELLS) {
        context.putImageData(image, 0, 0);
      } else {
        for (let i = 0; i < changed.length; i += 4) {
          context.putImageData(image, 0, 0, changed[i], changed[i + 1], changed[i + 2],
                               changed[i + 3]);
        }
      }
    }

    return {
      PALETTE,
      // Takes a new model (cells: code, fg, bg, blink per cell, then the border colour) and
      // draws what changed in the present layout.
      show(newCells) {
        const border = cells[COLS * ROWS * 4];
        cells = newCells;
        paint(border !== cells[COLS * ROWS * 4]);
      },
      // Whether the model would be laid out otherwise on a stage of `width` x `height` (the
      // game screen came or went on a narrow stage).
      wantsLayout(width, height) {
        return partsFor(width, height).length !== parts.length;
      },
      fit,
      setBlink(on) {
        blinkOn = on;
        paint(false);
      },
      hasBlink() {
        for (let at = 3; at < COLS * ROWS * 4; at += 4) if (cells[at]) return true;
        return false;
      },
      split: () => parts.length > 1,
      // The cell (1-based row and column) under canvas pixel `x`, `y`, or null.
      cellAt(x, y) {
        for (const part of parts) {
          const col = Math.floor((x - part.x - part.border) / part.cell);
          const row = Math.floor((y - part.y - part.border) / (2 * part.cell));
          if (col >= 0 && col < part.cols && row >= 0 && row < part.rows) {
            return { row: part.row + row, col: part.col + col };
          }
        }
        return null;
      },
      // Where cell `row`, `col` is drawn: its canvas pixels (x, y, width, height).
      cellRect(row, col) {
        for (const part of parts) {
          const r = row - part.row, c = col - part.col;
          if (r >= 0 && r < part.rows && c >= 0 && c < part.cols) {
            return { x: part.x + part.border + c * part.cell,
                     y: part.y + part.border + r * 2 * part.cell,
                     width: part.cell, height: 2 * part.cell };
          }
        }
        return null;
      },
    };
  }

  return { create, COLS, ROWS };
})();
