// The messages of a running network game, inside the sealed stream. Host to guest: what
// changed on the screen, tones, the beep. Guest to host: his keys. Both ways: a heartbeat
// while nothing else is said, and goodbye. Everything that comes in is checked before use:
// a screen update only within 80x25 and the screen's colours, a key only one the game knows.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "console/tone.h"

namespace karomatik::net {

enum class MessageKind : char {
  screen = 'S',
  tone = 'T',
  beep = 'B',
  key = 'K',
  heartbeat = 'P',
  bye = 'E',
};

// The kind of `message`, or nothing for an empty message or an unknown kind.
[[nodiscard]] std::optional<MessageKind> kindOf(std::string_view message);

// The update that turns `shown` into `now` (every cell when there is no `shown`), or an empty
// string when they look the same.
[[nodiscard]] std::string screenUpdate(const TextScreen* shown, const TextScreen& now);
// Applies a screen update to `screen`, all of it or, when any part is malformed (a run off
// the screen, a colour no cell can have), none; returns whether it applied.
[[nodiscard]] bool applyScreenUpdate(std::string_view message, TextScreen& screen);

[[nodiscard]] std::string toneMessage(const Tone& tone);
// The tone of a tone message, or nothing unless it is one the speaker can play (37 Hz to
// 32767 Hz, at most a minute), cut to the length of the game's longest tone.
[[nodiscard]] std::optional<Tone> toneOf(std::string_view message);

// Whether `key`, in the console's form, is one the game acts on: a character from the space
// to "~", Backspace, Enter, Esc, a cursor key or F1.
[[nodiscard]] bool isGameKey(std::string_view key);
// The message of `key`, the same length for every key. Requires: isGameKey(key).
[[nodiscard]] std::string keyMessage(std::string_view key);
// The key of a key message, or nothing unless it holds a game key.
[[nodiscard]] std::optional<std::string> keyOf(std::string_view message);

// A message of `kind` with nothing more in it (beep, heartbeat, bye).
[[nodiscard]] std::string bareMessage(MessageKind kind);

// What a guest, at the terminal or on the page, makes of one message of his host.
struct HostMessage {
  enum class Effect { refused, shown, tone, beep, bye, none };
  Effect effect = Effect::refused;
  Tone tone;  // the tone to play, for Effect::tone
};
// A screen update applied to `screen` (shown), a tone or a beep to sound, the host's goodbye,
// a heartbeat (none); refused for what a host never sends and an update that fails the checks.
[[nodiscard]] HostMessage takeHostMessage(std::string_view message, TextScreen& screen);

// Beeps closer together than one beep's length sound as one: whether the host's beep at `now`
// (on any steady clock) sounds; `lastBeep` keeps the last one that did.
[[nodiscard]] bool beepSounds(std::optional<std::chrono::duration<double, std::milli>>& lastBeep,
                              std::chrono::duration<double, std::milli> now);

}  // namespace karomatik::net
