#include "support/random_game.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "rules/award.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn.h"

namespace karomatik::testing {
namespace {

constexpr double kFavouredChance = 0.1;
constexpr double kActivationChance = 0.5;
constexpr double kPickGivenUpChance = 0.05;
constexpr double kBlockGivenUpChance = 0.1;

constexpr std::uint64_t kEachByte = 0x0101010101010101;

// How many bits each byte of `bits` holds, byte by byte (the processor may lack a popcount).
constexpr std::uint64_t bitsPerByte(std::uint64_t bits) {
  bits -= (bits >> 1) & (0x55 * kEachByte);
  bits = (bits & (0x33 * kEachByte)) + ((bits >> 2) & (0x33 * kEachByte));
  return (bits + (bits >> 4)) & (0x0f * kEachByte);
}

// kNthInByte[byte][n]: the position of the n-th set bit of the byte (from 0, lowest first).
constexpr auto kNthInByte = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::size_t n = 0;
    for (std::uint8_t bit = 0; bit < 8; ++bit) {
      if ((byte >> bit & 1U) != 0) table[byte][n++] = bit;
    }
  }
  return table;
}();

// The position of the `index`-th set bit (from 0, lowest first) of `bits`. Requires: index
// below the number of bits set. Finds the byte by running sums of the bytes' counts, then the
// bit within it, without a branch a random index would mispredict.
int nthBit(std::uint64_t bits, int index) {
  const std::uint64_t sums = bitsPerByte(bits) * kEachByte;  // byte i: bits in bytes 0..i
  // The bytes whose running sum passes `index`: the first of them holds the bit.
  const std::uint64_t reached =
      ((sums | (0x80 * kEachByte)) - static_cast<std::uint64_t>(index + 1) * kEachByte) &
      (0x80 * kEachByte);
  const int shift = std::countr_zero(reached) & ~7;
  const auto before = static_cast<int>(((sums << 8) >> shift) & 0xff);  // bits in lower bytes
  const auto byte = static_cast<std::size_t>((bits >> shift) & 0xff);
  return shift + kNthInByte[byte][static_cast<std::size_t>(index - before)];
}

// One field of a set that is not empty, each equally likely.
Field anyFieldOf(FieldSet set, Random& policy) {
  const auto low = static_cast<std::uint64_t>(set);
  const auto high = static_cast<std::uint64_t>(set >> 64);
  const auto lowCount = static_cast<int>((bitsPerByte(low) * kEachByte) >> 56);
  const auto highCount = static_cast<int>((bitsPerByte(high) * kEachByte) >> 56);
  const int index = drawNumber(policy, lowCount + highCount) - 1;
  const bool inHigh = index >= lowCount;
  return fieldAt((inHigh ? 64 : 0) + nthBit(inHigh ? high : low, index - (inHigh ? lowCount : 0)));
}

// Whether a choice of the given probability is made.
bool happens(Random& policy, double probability) {
  return policy.next() < probability;
}

class RandomGame {
 public:
  RandomGame(Position& position, Random& policy, Random& chance, EventLog* log,
             const ActionCheck& check)
      : position_(position), policy_(policy), chance_(chance), log_(log), check_(check) {}

  RandomGameStats play() {
    startGame(position_);
    for (const int player : {1, 2}) stats_.favoured[player] = happens(policy_, kFavouredChance);
    while (playTurn() == Outcome::goesOn) {
    }
    return stats_;
  }

 private:
  // One turn of the current player, as the session plays it: his extra, the full-board test,
  // the claim, the full-board test, the change of turn and the next player's draw.
  Outcome playTurn() {
    const int player = position_.currentPlayer;
    if (position_.heldExtra[player] != Extra::none && happens(policy_, kActivationChance)) {
      ++stats_.activations[static_cast<std::size_t>(extraNumber(position_.heldExtra[player]))];
      act(GameAction::activation, [&] { activateExtra(position_, log_); });
    }
    if (runActiveExtra() == Outcome::decided) return Outcome::decided;
    if (testFullBoard() == Outcome::decided) return Outcome::decided;
    const Field field = anyFieldOf(position_.board.fieldsHolding(kEmpty), policy_);
    ++stats_.claims;
    if (settled(act(GameAction::claim, [&] { return claimField(position_, field, log_); })) ==
        Outcome::decided) {
      return Outcome::decided;
    }
    if (testFullBoard() == Outcome::decided) return Outcome::decided;
    act(GameAction::turnPassed, [&] { passTurn(position_, log_); });
    const bool favoured = stats_.favoured[position_.currentPlayer];
    act(GameAction::award, [&] { awardExtra(position_, favoured, chance_, log_); });
    return Outcome::goesOn;
  }

  Outcome runActiveExtra() {
    switch (position_.activeExtra[position_.currentPlayer]) {
      case Extra::darkenOneField:
      case Extra::takeOpponentField:
        return takePicks(1);
      case Extra::darkenTwoFields:
        return takePicks(2);
      case Extra::takeRandomFields:
        return settled(act(GameAction::randomFields,
                           [&] { return takeRandomFields(position_, chance_, log_); }));
      case Extra::invertRandomFields:
        return settled(act(GameAction::randomFields,
                           [&] { return invertRandomFields(position_, chance_, log_); }));
      case Extra::darkenSquare:
        return darkenBlock();
      case Extra::none:
      case Extra::twoMoves:
      case Extra::shiftRow:
        break;
    }
    return Outcome::goesOn;
  }

  // Picks of extra 1, 2 or 3 until `count` are made, no field can be picked or the player
  // gives up; then the extra is spent.
  Outcome takePicks(int count) {
    for (int pick = 0; pick < count; ++pick) {
      const FieldSet pickable = position_.board.fieldsHolding(pickableValue(position_));
      if (pickable == 0 || happens(policy_, kPickGivenUpChance)) break;
      const Field field = anyFieldOf(pickable, policy_);
      const Outcome outcome =
          act(GameAction::pick, [&] { return takePickedField(position_, field, log_); });
      if (settled(outcome) == Outcome::decided) return Outcome::decided;
    }
    act(GameAction::picksEnded, [&] { useUpExtra(position_, log_); });
    return Outcome::goesOn;
  }

  // Extra 8 on a bright block of the player; with none, or when he gives up, it stays
  // active for his next turn.
  Outcome darkenBlock() {
    // A block's top-left field survives where the fields right of it, below it and
    // diagonally below are bright too.
    const FieldSet bright = position_.board.fieldsHolding(brightField(position_.currentPlayer));
    const FieldSet blocks =
        bright & (bright >> 1) & (bright >> kRowStride) & (bright >> (kRowStride + 1));
    if (blocks == 0 || happens(policy_, kBlockGivenUpChance)) return Outcome::goesOn;
    const Field topLeft = anyFieldOf(blocks, policy_);
    return settled(act(GameAction::blockDarkened,
                       [&] { return darkenBrightSquare(position_, topLeft, log_); }));
  }

  Outcome testFullBoard() {
    if (log_ != nullptr) log_->clear();
    if (decideIfBoardFull(position_, log_) == Outcome::goesOn) return Outcome::goesOn;
    ++stats_.actions;
    if (check_) check_(position_, GameAction::fullBoard, Outcome::decided);
    stats_.fullBoard = true;
    stats_.winner = fullBoardWinner(position_);
    return Outcome::decided;
  }

  // The outcome of a rule that scores squares: a decided game is won by the current player.
  Outcome settled(Outcome outcome) {
    if (outcome == Outcome::decided) stats_.winner = position_.currentPlayer;
    return outcome;
  }

  // Runs one rule on a fresh log and checks the position it leaves.
  template <typename Rule>
  Outcome act(GameAction action, Rule rule) {
    if (log_ != nullptr) log_->clear();
    Outcome outcome = Outcome::goesOn;
    if constexpr (std::is_void_v<decltype(rule())>) {
      rule();
    } else {
      outcome = rule();
    }
    ++stats_.actions;
    if (check_) check_(position_, action, outcome);
    return outcome;
  }

  Position& position_;
  Random& policy_;
  Random& chance_;
  EventLog* log_;
  const ActionCheck& check_;
  RandomGameStats stats_;
};

}  // namespace

RandomGameStats playRandomGame(Position& position, Random& policy, Random& chance, EventLog* log,
                               const ActionCheck& check) {
  return RandomGame(position, policy, chance, log, check).play();
}

}  // namespace karomatik::testing
