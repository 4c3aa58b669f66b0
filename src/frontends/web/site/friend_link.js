// The link to a game with a friend, shown to its host: the link as text to read or select, a
// button that copies it, and the same link as a QR code for a phone's camera. The QR encoder
// (qrcode.js, from the npm registry) is loaded the first time a link is shown.
// showFriendLink(container, url) puts the panel at the end of container (a panel shown there
// before goes) and gives a promise fulfilled once the QR code is drawn, or could not be;
// hideFriendLink(container) takes it away again.
"use strict";

// Each dark or light module of the code is this many canvas pixels; the quiet zone around the
// code is four modules, as readers expect.
const FRIEND_QR_MODULE_PIXELS = 8;
const FRIEND_QR_QUIET_MODULES = 4;
// Shown at 4 CSS pixels a module, big enough for a camera across a table.
const FRIEND_QR_CSS_PIXELS = 4;
let friendQrLoading = null;
let friendLinkPanels = 0;

function loadFriendQrEncoder() {
  if (!friendQrLoading) {
    friendQrLoading = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "qrcode.js";
      script.onload = () => {
        // The link goes into the code as its UTF-8 bytes (an address is ASCII all the same).
        qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
        resolve(qrcode);
      };
      script.onerror = () => {
        friendQrLoading = null;
        script.remove();
        reject(new Error("qrcode.js did not load"));
      };
      document.head.appendChild(script);
    });
  }
  return friendQrLoading;
}

// Draws `url` as a QR code (error correction M, the smallest version that holds it) on canvas.
function drawFriendQr(encoder, canvas, url) {
  const code = encoder(0, "M");
  code.addData(url, "Byte");
  code.make();
  const modules = code.getModuleCount();
  const side = (modules + 2 * FRIEND_QR_QUIET_MODULES) * FRIEND_QR_MODULE_PIXELS;
  canvas.width = side;
  canvas.height = side;
  canvas.style.width =
      `${side / FRIEND_QR_MODULE_PIXELS * FRIEND_QR_CSS_PIXELS}px`;
  const context = canvas.getContext("2d");
  context.fillStyle = "#fff";
  context.fillRect(0, 0, side, side);
  context.fillStyle = "#000";
  for (let row = 0; row < modules; ++row) {
    for (let col = 0; col < modules; ++col) {
      if (code.isDark(row, col)) {
        context.fillRect((col + FRIEND_QR_QUIET_MODULES) * FRIEND_QR_MODULE_PIXELS,
                         (row + FRIEND_QR_QUIET_MODULES) * FRIEND_QR_MODULE_PIXELS,
                         FRIEND_QR_MODULE_PIXELS, FRIEND_QR_MODULE_PIXELS);
      }
    }
  }
  canvas.dataset.version = String((modules - 17) / 4);
}

// Copies `text` to the clipboard; where the browser refuses it (an address that is not a
// secure context), by the selection of `element`, which holds the text.
async function copyFriendLink(text, element) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (error) {
    const range = document.createRange();
    range.selectNodeContents(element);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    return document.execCommand("copy");
  }
}

function hideFriendLink(container) {
  const panel = container.querySelector(":scope > .friend-link");
  if (panel) panel.remove();
}

function showFriendLink(container, url) {
  hideFriendLink(container);
  const panel = document.createElement("section");
  panel.className = "friend-link";
  const title = document.createElement("h2");
  title.id = `friend-link-title-${++friendLinkPanels}`;
  panel.setAttribute("aria-labelledby", title.id);
  title.textContent = "Link für deinen Freund";
  const hint = document.createElement("p");
  hint.textContent = "Schicke ihm diesen Link oder lass ihn den QR-Code mit dem Telefon lesen. "
                     + "Wer den Link öffnet, spielt mit.";
  const text = document.createElement("p");
  text.className = "friend-link-text";
  text.textContent = url;
  const copy = document.createElement("button");
  copy.type = "button";
  copy.textContent = "Link kopieren";
  const said = document.createElement("p");
  said.className = "friend-link-said";
  said.setAttribute("role", "status");
  copy.addEventListener("click", async () => {
    said.textContent = "";
    said.textContent = await copyFriendLink(url, text)
        ? "Der Link ist kopiert."
        : "Kopieren ging nicht: bitte den Link markieren und kopieren.";
  });
  const canvas = document.createElement("canvas");
  canvas.className = "friend-link-qr";
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", "Der Link als QR-Code");
  panel.append(title, hint, text, copy, said, canvas);
  container.appendChild(panel);
  return loadFriendQrEncoder().then(
      (encoder) => {
        if (panel.isConnected) drawFriendQr(encoder, canvas, url);
      },
      () => {
        canvas.remove();
        said.textContent = "Der QR-Code lässt sich gerade nicht zeigen; der Link geht auch so.";
      });
}
