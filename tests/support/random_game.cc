#include "support/random_game.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "rules/turn_machine.h"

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
    for (const int player : {1, 2}) stats_.favoured[player] = happens(policy_, kFavouredChance);
    TurnMachine machine(position_, chance_, log_, stats_.favoured);
    if (log_ != nullptr) log_->clear();
    const auto watch = [&](TurnStep step) { watchStep(machine, step); };
    machine.startGame(watch);
    while (!machine.decided()) {
      answer_ = choose(machine);
      machine.answer(answer_, watch);
    }
    stats_.winner = machine.winner();
    return stats_;
  }

 private:
  // The players' choices: a held extra used half the time, a legal field picked or the pick
  // given up now and then, a bright block darkened or left now and then, any empty field.
  Answer choose(const TurnMachine& machine) {
    const Question question = machine.question();
    switch (question.kind) {
      case QuestionKind::useExtra:
        if (!happens(policy_, kActivationChance)) return Answer::no();
        ++stats_.activations[static_cast<std::size_t>(
            extraNumber(position_.heldExtra[position_.currentPlayer]))];
        return Answer::yes();
      case QuestionKind::pick:
        if (question.fields == 0 || happens(policy_, kPickGivenUpChance)) return Answer::no();
        return Answer::at(anyFieldOf(question.fields, policy_));
      case QuestionKind::block:
        if (question.fields == 0 || happens(policy_, kBlockGivenUpChance)) return Answer::no();
        return Answer::at(anyFieldOf(question.fields, policy_));
      case QuestionKind::claim:
        ++stats_.claims;
        return Answer::at(anyFieldOf(question.fields, policy_));
    }
    return Answer::no();
  }

  // The action a step of the machine was, if any: the steps that changed nothing (the start,
  // an extra kept, picks or a block given up, a full board that was not) are none.
  std::optional<GameAction> actionOf(const TurnMachine& machine, TurnStep step) const {
    const bool answered = answer_.kind != Answer::Kind::no;
    switch (step) {
      case TurnStep::offerExtra:
        if (answered) return GameAction::activation;
        break;
      case TurnStep::pick:
        if (answered) return GameAction::pick;
        break;
      case TurnStep::block:
        if (answered) return GameAction::blockDarkened;
        break;
      case TurnStep::picksEnded:
        return GameAction::picksEnded;
      case TurnStep::randomFields:
        return GameAction::randomFields;
      case TurnStep::claim:
        return GameAction::claim;
      case TurnStep::fullBoardBeforeMove:
      case TurnStep::fullBoardAfterClaim:
        if (machine.decided()) return GameAction::fullBoard;
        break;
      case TurnStep::pass:
        return GameAction::turnPassed;
      case TurnStep::award:
        return GameAction::award;
      case TurnStep::start:
      case TurnStep::activeExtra:
      case TurnStep::decided:
        break;
    }
    return std::nullopt;
  }

  // Checks the position each action left, with the events of that action alone (the other
  // steps record none).
  void watchStep(const TurnMachine& machine, TurnStep step) {
    const std::optional<GameAction> action = actionOf(machine, step);
    if (!action) return;
    ++stats_.actions;
    if (*action == GameAction::fullBoard) stats_.fullBoard = true;
    if (check_) check_(position_, *action, machine.decided() ? Outcome::decided : Outcome::goesOn);
    if (log_ != nullptr) log_->clear();
  }

  Position& position_;
  Random& policy_;
  Random& chance_;
  EventLog* log_;
  const ActionCheck& check_;
  RandomGameStats stats_;
  Answer answer_;  // the players' latest answer
};

}  // namespace

RandomGameStats playRandomGame(Position& position, Random& policy, Random& chance, EventLog* log,
                               const ActionCheck& check) {
  return RandomGame(position, policy, chance, log, check).play();
}

}  // namespace karomatik::testing
