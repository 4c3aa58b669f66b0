// What a guest's page can tell of the game from the screens its host sends, for the page's
// words (spoken.js), in the form the local game gives them: the screen's topic, whether the
// help is shown, whose turn, the scores, the target, the cursor, the fields and the names.
#pragma once

#include <string>

#include "console/text_screen.h"
#include "frontends/web/status_words.h"
#include "rules/per_player.h"

namespace karomatik::web {

struct ScreenStatus {
  WordsOfGame game;  // its topic -1 on a screen the guest does not know
  PerPlayer<std::string> names;
};

class ScreenStatusReader {
 public:
  // Reads `screen`, the host's latest, over what the earlier ones showed: the field under the
  // cursor keeps the value it showed last (the cursor hides it), the help keeps the topic of
  // the screen it covers, and a new game's board starts empty.
  const ScreenStatus& read(const TextScreen& screen);
  [[nodiscard]] const ScreenStatus& status() const { return status_; }

 private:
  void readGameScreen(const TextScreen& screen);
  ScreenStatus status_;
  bool onGameScreen_ = false;
};

}  // namespace karomatik::web
