// The computer decides on what a person at the screen sees (the position, the extras held and
// active, the target) and on its own generator: the game's generator, and so its future
// draws, never changes a choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "ai/match.h"

namespace karomatik {
namespace {

// One question of a game asked of the computer, and its answer.
struct Asked {
  enum Kind { claim, extra, pick, block } kind;
  Position position;
  std::optional<Field> field;
  bool yes = false;
};

// Asks the computer every question of its seat and records each with its answer.
struct RecordingSeat {
  ComputerPlayer& computer;
  std::vector<Asked>& record;
  Field chooseClaim(const Position& p) {
    const Field field = computer.chooseClaim(p);
    record.push_back({Asked::claim, p, field});
    return field;
  }
  bool wantsExtra(const Position& p) {
    const bool yes = computer.wantsExtra(p);
    record.push_back({Asked::extra, p, std::nullopt, yes});
    return yes;
  }
  std::optional<Field> choosePick(const Position& p) {
    const std::optional<Field> field = computer.choosePick(p);
    record.push_back({Asked::pick, p, field});
    return field;
  }
  std::optional<Field> chooseBlock(const Position& p) {
    const std::optional<Field> field = computer.chooseBlock(p);
    record.push_back({Asked::block, p, field});
    return field;
  }
};

TEST(Fairness, TheGamesGeneratorNeverChangesAChoice) {
  for (int level = kLowestComputerLevel; level <= kHighestComputerLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ComputerPlayer computer(level, 41);
    computer.limitPlayouts(200);
    GreedyBaseline opponent(42);
    std::vector<Asked> record;
    RecordingSeat seat{computer, record};
    PortableRandom chance(43);
    (void)playGame(seat, opponent, 5, chance);
    ASSERT_GT(record.size(), 10U);

    // The same computer asks the same questions in the same order, while the game's
    // generator stands elsewhere before each (another seed, other draws since).
    ComputerPlayer again(level, 41);
    again.limitPlayouts(200);
    PortableRandom otherChance(9000);
    for (std::size_t index = 0; index < record.size(); ++index) {
      otherChance.seed(std::uint32_t(9000 + index));
      for (std::size_t draw = 0; draw < index % 7; ++draw) (void)otherChance.next();
      const Asked& asked = record[index];
      switch (asked.kind) {
        case Asked::claim:
          EXPECT_EQ(again.chooseClaim(asked.position), asked.field) << "question " << index;
          break;
        case Asked::extra:
          EXPECT_EQ(again.wantsExtra(asked.position), asked.yes) << "question " << index;
          break;
        case Asked::pick:
          EXPECT_EQ(again.choosePick(asked.position), asked.field) << "question " << index;
          break;
        case Asked::block:
          EXPECT_EQ(again.chooseBlock(asked.position), asked.field) << "question " << index;
          break;
      }
    }
  }
}

}  // namespace
}  // namespace karomatik
