/*
 * Queues tones and beeps as finished messages; a beep is queued when it ends, and tones during it
 * are dropped.
 */
#include "frontends/net/sound_record.h"

#include "frontends/net/game_messages.h"

namespace karomatik::net {

void SoundRecord::tone(const Tone& tone) {
  if (!beeping_) sounds_.push_back(toneMessage(tone));
}

void SoundRecord::beepEnds() {
  beeping_ = false;
  sounds_.push_back(bareMessage(MessageKind::beep));
}

std::vector<std::string> SoundRecord::take() {
  std::vector<std::string> sounds;
  sounds.swap(sounds_);
  return sounds;
}

}  // namespace karomatik::net
