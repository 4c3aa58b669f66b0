/*
 * Drives a TurnMachine through single turns with controlled chance and checks the steps it
 * reports, the question it stops at and the position it leaves. The machine works on the caller's
 * Position, so the tests read board, scores and extras from their own variable. After turnStart
 * has prepared a position, advance() runs to the first question, and answer() then applies one
 * reply and runs on to the next question or the end of the game. Scripted draws must be in place
 * before the answer whose steps use them. The last test checks isLegal alone, without a machine.
 */
#include "rules/turn_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/squares.h"
#include "support/board_picture.h"
#include "support/scripted_random.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::ScriptedRandom;

// Draws that give no extra at an award (57 lies between the bands that give one).
constexpr int kNoAward = 60;

// A game to target 5 at the start of player 1's turn: he holds `held`, on `picture`.
Position turnStart(Extra held, std::string_view picture) {
  Position position;
  position.targetScore = 5;
  startGame(position);
  // Board and extra go in after startGame, so they stand whatever it sets up.
  position.board = boardFromPicture(picture);
  position.heldExtra[1] = held;
  return position;
}

// Player 1 ('1' dark, 'a' bright) has one bright block, at (1, 1); player 2 has three dark fields
// and a bright one at (5, 5). No block here holds three dark fields of one player, so a single
// claim completes no square.
constexpr std::string_view kMixed =
    "aa1......\n"
    "aa2......\n"
    ".12......\n"
    ".........\n"
    "....b....\n"
    ".........\n"
    ".........\n"
    ".........\n"
    "........2\n";

// Gives one answer and collects the steps reported on the way to the next stop, in their order.
std::vector<TurnStep> stepsOf(TurnMachine& machine, Answer answer) {
  std::vector<TurnStep> steps;
  machine.answer(answer, [&](TurnStep step) { steps.push_back(step); });
  return steps;
}

TEST(TurnMachine, ANewGameAsksPlayerOneForAnyField) {
  Position position;
  position.targetScore = 3;
  ScriptedRandom chance;
  TurnMachine machine(position, chance);
  std::vector<TurnStep> steps;
  machine.startGame([&](TurnStep step) { steps.push_back(step); });
  EXPECT_EQ(steps, (std::vector<TurnStep>{TurnStep::start, TurnStep::activeExtra,
                                          TurnStep::fullBoardBeforeMove}));
  const Question question = machine.question();
  EXPECT_EQ(question.kind, QuestionKind::claim);
  EXPECT_EQ(question.player, 1);
  EXPECT_EQ(question.fields, kPlayingArea);
  EXPECT_EQ(chance.draws(), 0);
}

TEST(TurnMachine, AClaimPassesTheTurnAndDrawsTheNextAward) {
  Position position = turnStart(Extra::none, kMixed);
  ScriptedRandom chance;
  chance.scriptDraw(1, 100);  // extra 1 for player 2
  TurnMachine machine(position, chance);
  machine.advance();
  // The list ends with player 2's start: his new extra makes the machine stop for the offer,
  // before activeExtra and the full board check.
  EXPECT_EQ(stepsOf(machine, Answer::at({4, 4})),
            (std::vector<TurnStep>{TurnStep::claim, TurnStep::fullBoardAfterClaim, TurnStep::pass,
                                   TurnStep::award, TurnStep::start}));
  EXPECT_EQ(position.board[(Field{4, 4})], 1);
  EXPECT_EQ(chance.draws(), 1);
  const Question offer{QuestionKind::useExtra, 2};
  EXPECT_EQ(machine.question(), offer);
}

TEST(TurnMachine, EachHeldExtraAsksItsQuestionsInTurn) {
  // For each extra used at once: the question after "yes", answered with its first field, the
  // value that field then holds, and the question after that.
  const struct {
    Extra held;
    // The fields are those the extra may touch on kMixed: player 1's bright fields for darkening,
    // player 2's dark fields (not his bright one) for taking, and the top-left field for the
    // block. The last two numbers of a pick are the picks required and the picks left.
    Question first;
    Field answer;
    int value;
    // Only darkenTwoFields still has a pick to ask for; the others are finished after one answer
    // and go on to the move.
    QuestionKind then;
  } kExtras[] = {
      {Extra::darkenOneField,
       {QuestionKind::pick, 1,
        fieldBit({1, 1}) | fieldBit({1, 2}) | fieldBit({2, 1}) | fieldBit({2, 2}), 1, 1},
       {1, 1},
       1,
       QuestionKind::claim},
      {Extra::darkenTwoFields,
       {QuestionKind::pick, 1,
        fieldBit({1, 1}) | fieldBit({1, 2}) | fieldBit({2, 1}) | fieldBit({2, 2}), 2, 2},
       {1, 2},
       1,
       QuestionKind::pick},
      {Extra::takeOpponentField,
       {QuestionKind::pick, 1, fieldBit({2, 3}) | fieldBit({3, 3}) | fieldBit({9, 9}), 1, 1},
       {2, 3},
       1,
       QuestionKind::claim},
      // The darkened block is a square at once, bright again.
      {Extra::darkenSquare,
       {QuestionKind::block, 1, fieldBit({1, 1})},
       {1, 1},
       5,
       QuestionKind::claim},
  };
  for (const auto& extra : kExtras) {
    SCOPED_TRACE(extraNumber(extra.held));
    Position position = turnStart(extra.held, kMixed);
    ScriptedRandom chance;
    TurnMachine machine(position, chance);
    machine.advance();
    ASSERT_EQ(machine.asked(), QuestionKind::useExtra);
    machine.answer(Answer::yes());
    EXPECT_EQ(machine.question(), extra.first);
    machine.answer(Answer::at(extra.answer));
    EXPECT_EQ(position.board[extra.answer], extra.value);
    EXPECT_EQ(machine.asked(), extra.then);
    EXPECT_EQ(chance.draws(), 0);
  }
}

// After the first pick, required stays 2 while left falls to 1, which marks the last pick. "No"
// gives up that pick and uses the extra up, although only one field was darkened.
TEST(TurnMachine, TheSecondPickKnowsItIsTheLastAndNoEndsThePicks) {
  Position position = turnStart(Extra::darkenTwoFields, kMixed);
  ScriptedRandom chance;
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::yes());
  machine.answer(Answer::at({1, 1}));
  const Question second = machine.question();
  EXPECT_EQ(second.required, 2);
  EXPECT_EQ(second.left, 1);
  EXPECT_EQ(
      stepsOf(machine, Answer::no()),
      (std::vector<TurnStep>{TurnStep::pick, TurnStep::picksEnded, TurnStep::fullBoardBeforeMove}));
  EXPECT_EQ(position.activeExtra[1], Extra::none);
  EXPECT_EQ(machine.asked(), QuestionKind::claim);
}

// "No" to the block question does not use the extra up, unlike "no" to a pick. When player 1 is on
// turn again, the block question comes without a new useExtra offer, because the extra is already
// active and not merely held.
TEST(TurnMachine, ABlockLeftAloneStaysActiveForTheNextTurn) {
  Position position = turnStart(Extra::darkenSquare, kMixed);
  ScriptedRandom chance;
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::yes());
  machine.answer(Answer::no());
  EXPECT_EQ(position.activeExtra[1], Extra::darkenSquare);
  ASSERT_EQ(machine.asked(), QuestionKind::claim);
  // A claim runs on through the next player's award, so the draw is scripted first. It gives
  // nothing, since a new extra would put its own offer before the question expected below.
  chance.scriptDraw(kNoAward, 100);
  machine.answer(Answer::at({9, 1}));  // player 2's turn
  chance.scriptDraw(kNoAward, 100);
  machine.answer(Answer::at({9, 2}));
  const Question block{QuestionKind::block, 1, fieldBit({1, 1})};
  EXPECT_EQ(machine.question(), block);
}

TEST(TurnMachine, KeepingTheExtraGoesStraightToTheMove) {
  Position position = turnStart(Extra::takeRandomFields, kMixed);
  ScriptedRandom chance;
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::no());
  // Declining leaves the extra held, and takeRandomFields, which would draw as soon as it is
  // accepted, has drawn nothing.
  EXPECT_EQ(position.heldExtra[1], Extra::takeRandomFields);
  EXPECT_EQ(machine.asked(), QuestionKind::claim);
  EXPECT_EQ(chance.draws(), 0);
}

TEST(TurnMachine, RandomFieldsAreDrawnByTheMachineBeforeTheMove) {
  Position position = turnStart(Extra::takeRandomFields, kMixed);
  ScriptedRandom chance;
  // Player 2's dark fields are (2,3), (3,3) and (9,9): the first draw misses, then all three.
  chance.scriptFields({{5, 5}, {3, 3}, {9, 9}, {2, 3}});
  TurnMachine machine(position, chance);
  machine.advance();
  EXPECT_EQ(stepsOf(machine, Answer::yes()),
            (std::vector<TurnStep>{TurnStep::offerExtra, TurnStep::activeExtra,
                                   TurnStep::randomFields, TurnStep::fullBoardBeforeMove}));
  // Each field tried costs two draws, and a miss costs as much as a hit: one miss on (5, 5), which
  // is bright, and three hits make 4 * 2 = 8.
  EXPECT_EQ(chance.draws(), 8);
  EXPECT_EQ(position.board.fieldsHolding(2), FieldSet{0});
  EXPECT_EQ(position.activeExtra[1], Extra::none);
  EXPECT_EQ(machine.asked(), QuestionKind::claim);
}

TEST(TurnMachine, TwoMovesGiveTheSamePlayerTheNextTurn) {
  Position position = turnStart(Extra::twoMoves, kMixed);
  ScriptedRandom chance;
  chance.scriptDraw(kNoAward, 100);
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::yes());
  machine.answer(Answer::at({5, 1}));
  EXPECT_EQ(machine.question().player, 1);
  // The first claim has already used the extra up, so the second one passes the turn to player 2
  // instead of giving a third move.
  EXPECT_EQ(position.activeExtra[1], Extra::none);
  chance.scriptDraw(kNoAward, 100);
  machine.answer(Answer::at({5, 2}));
  EXPECT_EQ(machine.question().player, 2);
}

TEST(TurnMachine, AFullBoardOrTheTargetEndsTheGame) {
  // Player 1 completes his fifth square with the last empty field: the target decides.
  Position position = turnStart(Extra::none, testing::kFullBoard);
  // (1, 1) becomes the only gap, with player 1's dark fields on the block's other three corners.
  // Claiming it fills the board and lifts his score from 4 to the target of 5 in the same move.
  position.board.set({1, 1}, kEmpty);
  position.board.set({1, 2}, 1);
  position.board.set({2, 1}, 1);
  position.board.set({2, 2}, 1);
  position.scores[1] = 4;
  ScriptedRandom chance;
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::at({1, 1}));
  EXPECT_TRUE(machine.decided());
  EXPECT_FALSE(machine.asks());
  EXPECT_EQ(machine.winner(), 1);

  // An extra that fills the board decides it before the move, on the scores.
  Position filled = turnStart(Extra::darkenOneField, testing::kFullBoard);
  // One point is far below the target of 5, so player 2 can win here only by leading when the full
  // board ends the game.
  filled.scores[2] = 1;
  TurnMachine before(filled, chance);
  before.advance();
  before.answer(Answer::yes());
  std::vector<TurnStep> steps;
  before.answer(Answer::no(), [&](TurnStep step) { steps.push_back(step); });
  // On a full board no field is left to claim, so the game must end at this check, before a claim
  // is asked for.
  EXPECT_EQ(steps.back(), TurnStep::fullBoardBeforeMove);
  EXPECT_TRUE(before.decided());
  EXPECT_EQ(before.winner(), 2);
}

TEST(TurnMachine, ACopiedPositionGoesOnFromTheSamePlace) {
  Position position = turnStart(Extra::darkenTwoFields, kMixed);
  // Both sides use the same seed, so the award drawn after the claim at (4, 4) cannot make them
  // differ.
  ScriptedRandom chance(7);
  TurnMachine machine(position, chance);
  machine.advance();
  machine.answer(Answer::yes());
  // applyAnswer() takes the answer without running on, so the copy is made between two steps, with
  // one of two picks done. The second machine gets nothing but the copied Position, so that alone
  // must say where the turn stands; advance() then brings both machines to the second pick.
  machine.applyAnswer(Answer::at({1, 1}));
  Position copy = position;
  ScriptedRandom copyChance(7);
  TurnMachine copied(copy, copyChance);
  for (TurnMachine* each : {&machine, &copied}) {
    each->advance();
    each->answer(Answer::at({2, 2}));
    each->answer(Answer::at({4, 4}));
  }
  EXPECT_EQ(copy.board, position.board);
  EXPECT_EQ(copy.turn, position.turn);
  EXPECT_EQ(copied.question(), machine.question());
}

// A claim cannot be declined, a pick accepts a listed field or "no", and an offer accepts only the
// two words. Row 0 and column 10 lie off the board and must be refused like a field that was not
// asked for.
TEST(TurnMachine, OnlyTheFieldsAskedForAndTheRightWordsAnswer) {
  const Question claim{QuestionKind::claim, 1, fieldBit({4, 4})};
  const Question pick{QuestionKind::pick, 2, fieldBit({1, 1}), 1, 1};
  const Question offer{QuestionKind::useExtra, 1};
  const struct {
    Question question;
    Answer answer;
    bool legal;
  } kCases[] = {
      {claim, Answer::at({4, 4}), true},  {claim, Answer::at({4, 5}), false},
      {claim, Answer::no(), false},       {claim, Answer::yes(), false},
      {claim, Answer::at({0, 4}), false}, {claim, Answer::at({4, 10}), false},
      {pick, Answer::at({1, 1}), true},   {pick, Answer::no(), true},
      {pick, Answer::yes(), false},       {offer, Answer::yes(), true},
      {offer, Answer::no(), true},        {offer, Answer::at({4, 4}), false},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(each.question.kind)) + " " +
                 std::to_string(each.answer.field.row) + "," +
                 std::to_string(each.answer.field.col));
    EXPECT_EQ(isLegal(each.question, each.answer), each.legal);
  }
}

}  // namespace
}  // namespace karomatik
