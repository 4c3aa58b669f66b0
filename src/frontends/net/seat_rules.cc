#include "frontends/net/seat_rules.h"

#include "console/keys.h"

namespace karomatik::net {

bool sideMayPress(const Session& session, Side side, std::string_view key) {
  const Seat asked = session.seatAsked();
  const Seat own = side == Side::host ? Seat::player1 : Seat::player2;
  if (asked == Seat::either || asked == own) return true;
  if (key != keys::kEsc || session.helpShown()) return false;
  // During a game every question of the turn gives way to the other player's Esc.
  return session.question().asked == Asked::turn;
}

}  // namespace karomatik::net
