#include "session/turn_extras.h"

#include "present/extras_panel.h"

namespace karomatik {

Task<Answer> askUseExtra(Game& game) {
  askExtraQuestion(game.console);
  for (;;) {
    const std::string key =
        co_await game.keys.next(seatOf(game.state.currentPlayer), HelpTopic::extraQuestion);
    if (key == "j" || key == "J") co_return Answer::yes();
    if (key == "n" || key == "N") co_return Answer::no();
  }
}

}  // namespace karomatik
