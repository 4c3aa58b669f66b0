#include "support/random_game.h"

#include <array>
#include <cstddef>
#include <optional>

#include "rules/any_field.h"
#include "rules/turn_machine.h"

namespace karomatik::testing {
namespace {

constexpr double kFavouredChance = 0.1;
constexpr double kActivationChance = 0.5;
constexpr double kPickGivenUpChance = 0.05;
constexpr double kBlockGivenUpChance = 0.1;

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
