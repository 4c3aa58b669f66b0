#include "session/turn_extras.h"

#include "present/extras_panel.h"

namespace karomatik {

Task<Answer> askUseExtra(Game& game, const Question& question) {
  askExtraQuestion(game.console);
  const SessionQuestion asked{seatOf(game.state.currentPlayer), Asked::turn, question};
  for (;;) {
    const SeatInput& input = co_await game.keys.next(asked);
    if (input.answer) co_return *input.answer;
    // An abandoned game leaves the question unanswered; the turn loop ends the game.
    if (game.keys.abandoning()) co_return Answer::no();
    if (input.key == "j" || input.key == "J") co_return Answer::yes();
    if (input.key == "n" || input.key == "N") co_return Answer::no();
  }
}

}  // namespace karomatik
