/*
 * Lets a side press any key when its seat is asked, and otherwise at most an Esc outside the help.
 */
#include "frontends/net/seat_rules.h"

#include "console/keys.h"

namespace karomatik::net {

bool sideMayPress(const Session& session, Side side, std::string_view key) {
  const Seat asked = session.seatAsked();
  const Seat own = side == Side::host ? Seat::player1 : Seat::player2;
  if (asked == Seat::either || asked == own) return true;
  if (key != keys::kEsc || session.helpShown()) return false;
  // So player 2 may press Esc while player 1 is asked for a move, but not during the name entry.
  switch (session.game().keys.topic()) {
    case HelpTopic::move:
    case HelpTopic::extraQuestion:
    case HelpTopic::selection:
    case HelpTopic::block:
      return true;
    case HelpTopic::title:
    case HelpTopic::names:
    case HelpTopic::target:
    case HelpTopic::result:
      return false;
  }
  return false;
}

}  // namespace karomatik::net
