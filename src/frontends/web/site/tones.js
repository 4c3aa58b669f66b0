// The game's tones in the page: square waves with WebAudio at a low volume, one after the
// other. Browsers allow sound only after a key or tap, and making the audio context takes
// tens of milliseconds, so a key or tap only asks for it (want) and the page makes it once
// that input's frame is out (startIfWanted).
"use strict";

const KaromatikTones = (function () {
  const VOLUME = 0.08;

  // `enabled()` tells whether the sound is switched on.
  function create(enabled) {
    let audio = null;
    let wanted = false;
    let nextToneAt = 0;
    return {
      want() {
        if (!audio && enabled()) wanted = true;
      },
      startIfWanted() {
        if (!wanted) return;
        wanted = false;
        if (audio || !enabled()) return;
        const AudioContext = window.AudioContext || window.webkitAudioContext;
        if (AudioContext) audio = new AudioContext();
      },
      play(hz, seconds) {
        if (!audio || !enabled()) return;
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
      },
      // Closes the audio context when the sound was switched off.
      stop() {
        if (!audio) return;
        audio.close();
        audio = null;
        nextToneAt = 0;
      },
      state: () => (audio ? audio.state : "off"),
    };
  }

  return { create };
})();
