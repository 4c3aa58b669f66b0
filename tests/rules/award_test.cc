/*
 * Checks how a random draw turns into an extra in the current player's held slot. ScriptedRandom
 * hands out prepared draws and counts them, so a test fails if awardExtra draws more or less often
 * than expected. The event log must agree with the slot: one entry for an award and none when the
 * draw gives nothing.
 */
#include "rules/award.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/event_text.h"
#include "support/scripted_random.h"

namespace karomatik {
namespace {

using testing::describe;
using testing::ScriptedRandom;

// One end of a range of draws out of 100, with the extra that the draw must give.
struct Band {
  int draw;
  Extra extra;
};

// The first and last draw of every band.
const Band kBandEdges[] = {
    {1, Extra::darkenOneField},
    {20, Extra::darkenOneField},
    {21, Extra::darkenTwoFields},
    {30, Extra::darkenTwoFields},
    {31, Extra::takeOpponentField},
    {38, Extra::takeOpponentField},
    {39, Extra::twoMoves},
    {44, Extra::twoMoves},
    {45, Extra::takeRandomFields},
    {47, Extra::takeRandomFields},
    {48, Extra::invertRandomFields},
    {49, Extra::invertRandomFields},
    {50, Extra::none},
    {56, Extra::none},
    {57, Extra::darkenSquare},
    {58, Extra::none},
    {100, Extra::none},
};

TEST(AwardExtra, EachDrawFillsTheHeldSlotWithItsBandsExtraOrLeavesIt) {
  for (const Band& band : kBandEdges) {
    SCOPED_TRACE(band.draw);
    EXPECT_EQ(extraForDraw(band.draw), band.extra);

    Position position;
    position.currentPlayer = 2;
    // The slot is filled beforehand to tell "left alone" from "emptied". For the draws 39 and 44
    // the new extra equals the old one, so there only the log proves the award.
    position.heldExtra[2] = Extra::twoMoves;
    ScriptedRandom random;
    random.scriptDraw(band.draw, 100);
    EventLog log;
    awardExtra(position, false, random, &log);
    EXPECT_EQ(random.draws(), 1);
    if (band.extra == Extra::none) {
      EXPECT_EQ(position.heldExtra[2], Extra::twoMoves);
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(position.heldExtra[2], band.extra);
      EXPECT_EQ(describe(log), std::vector<std::string>{"extraAwarded 2 " +
                                                        std::to_string(extraNumber(band.extra))});
    }
    EXPECT_EQ(position.heldExtra[1], Extra::none);
  }
}

TEST(AwardExtra, TheFavouredPlayerDrawsAgainAmongTheExtrasOneToSix) {
  struct FavouredDraw {
    int first;
    int second;  // of 1 to 6
  };
  // The first draw would give nothing, extra 8, extra 1.
  for (const FavouredDraw draw : {FavouredDraw{100, 1}, {57, 6}, {1, 4}, {50, 5}}) {
    SCOPED_TRACE(draw.first);
    Position position;
    position.currentPlayer = 1;
    ScriptedRandom random;
    random.scriptDraw(draw.first, 100);
    random.scriptDraw(draw.second, 6);
    EventLog log;
    awardExtra(position, true, random, &log);
    // Both draws are used up even when the first would already give an extra: with 1 and then 4
    // the player gets extra 4, not extra 1.
    EXPECT_EQ(random.draws(), 2);
    EXPECT_EQ(position.heldExtra[1], extraOfNumber(draw.second));
    EXPECT_EQ(describe(log),
              std::vector<std::string>{"extraAwarded 1 " + std::to_string(draw.second)});
  }
}

TEST(AwardExtra, TheEndsOfTheRandomRangeDrawOneAndOneHundred) {
  // This is the largest double below 1, the upper end of a random range that excludes 1 itself. It
  // must become draw 100, which gives nothing, and not run past the range.
  const double kLargest = std::nextafter(1.0, 0.0);
  const struct {
    double value;
    Extra extra;
  } kEnds[] = {{0.0, Extra::darkenOneField}, {kLargest, Extra::none}};
  for (const auto& [value, extra] : kEnds) {
    SCOPED_TRACE(value);
    Position position;
    position.currentPlayer = 1;
    ScriptedRandom random;
    random.script({value});
    awardExtra(position, false, random, nullptr);
    EXPECT_EQ(position.heldExtra[1], extra);
  }
  Position position;
  position.currentPlayer = 1;
  ScriptedRandom random;
  // In the second draw the same value must land on 6, the last of the six extras.
  random.script({kLargest, kLargest});
  awardExtra(position, true, random, nullptr);
  EXPECT_EQ(position.heldExtra[1], Extra::invertRandomFields);
}

}  // namespace
}  // namespace karomatik
