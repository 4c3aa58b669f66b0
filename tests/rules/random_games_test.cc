// Whole random games with every extra, a million actions in all, each followed by the checks
// of what must hold in any position a game can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/squares.h"
#include "rules/turn.h"
#include "support/board_picture.h"
#include "support/event_text.h"
#include "support/random_game.h"

namespace karomatik {
namespace {

using testing::GameAction;
using testing::pictureOf;
using testing::RandomGameStats;

// The limit is tested only between games, so the last game is played to its end and the total can
// run past a million.
constexpr int kActions = 1'000'000;

// The checks use this in two ways: a game that goes on after one of these actions must have no
// square left for the current player, and a win before the board is full must come from one of
// them.
bool endsInSquareScan(GameAction action) {
  return action == GameAction::claim || action == GameAction::pick ||
         action == GameAction::randomFields || action == GameAction::blockDarkened;
}

// The range test keeps the number usable as an index into the activation counts. The number 0
// passes, while shiftRow is refused even though it has a number of its own.
bool isExtraInPlay(Extra extra) {
  const int number = extraNumber(extra);
  return number >= 0 && number < kExtraCount && extra != Extra::shiftRow;
}

// Checks every action of one game against the position before it; the first broken rule
// throws with what was wrong and the board it left.
class GameChecks {
 public:
  // The log is kept by reference, so it must outlive the checks, and each call reads the events it
  // holds at that moment.
  explicit GameChecks(const EventLog& log) : log_(log) {}

  // Must run after every action of a game, in order, because scores and occupied fields are
  // compared with those of the call before. The log must then hold the events of that one action
  // only, or the squares counted in it would not match the points gained.
  void operator()(const Position& position, GameAction action, Outcome outcome) {
    const Board& board = position.board;
    const int player = position.currentPlayer;
    expect(player == 1 || player == 2, "the current player is 1 or 2", board);
    const std::array<FieldSet, 4> sets = {board.fieldsHolding(1), board.fieldsHolding(2),
                                          board.fieldsHolding(5), board.fieldsHolding(6)};
    // Each pair of the four sets is compared once, which makes six comparisons.
    for (std::size_t i = 0; i < sets.size(); ++i) {
      for (std::size_t j = i + 1; j < sets.size(); ++j) {
        expect((sets[i] & sets[j]) == 0, "a field holds one cell value", board);
      }
    }
    expect(board.outsideIsEmpty(), "nothing outside the 81 fields", board);
    forEachField([&](Field field) {
      const int value = board[field];
      // The value is tested first, so the board is asked for a set of fields only with one of the
      // five valid values.
      expect((value == kEmpty || value == 1 || value == 2 || value == 5 || value == 6) &&
                 (board.fieldsHolding(value) & fieldBit(field)) != 0,
             "every field holds 0, 1, 2, 5 or 6, as its set of fields says", board);
    });
    const int occupied = countFields(board.occupied());
    // Captures and repainting change what a field holds but leave it occupied, so an equal count
    // is fine here; only a claim must raise it.
    expect(occupied >= occupied_, "no field is ever emptied", board);
    if (action == GameAction::claim) expect(occupied > occupied_, "a claim occupies", board);
    occupied_ = occupied;

    for (const int p : {1, 2}) {
      const int score = position.scores[p];
      expect(score >= scores_[p] && score <= position.targetScore,
             "the scores never fall and stay within the target", board);
      const auto squares = std::ranges::count_if(log_, [&](const Event& event) {
        return event.kind == EventKind::squareScored && event.player == p;
      });
      // A player who goes from 3 to 5 needs exactly two squareScored events of his own, and one
      // whose score stands still needs none.
      expect(score - scores_[p] == squares, "each point is a square recorded", board);
      scores_[p] = score;
      expect(isExtraInPlay(position.heldExtra[p]) && isExtraInPlay(position.activeExtra[p]),
             "held and active extras are extras in play", board);
    }

    if (outcome == Outcome::decided) {
      checkDecided(position, action);
    } else {
      // Both scores are tested, since a player at the target must have ended the game with that
      // very action.
      expect(position.scores[1] < position.targetScore && position.scores[2] < position.targetScore,
             "a game that goes on has no winner yet", board);
      if (endsInSquareScan(action)) checkScanDone(position);
    }
  }

 private:
  // The decision must be the last event of the action, so the emptiness check has to come before
  // back() is called.
  void checkDecided(const Position& position, GameAction action) {
    const Board& board = position.board;
    expect(!log_.empty(), "a decision is recorded", board);
    const Event& last = log_.back();
    if (action == GameAction::fullBoard) {
      expect(isBoardFull(board), "a full-board decision has a full board", board);
      // A winner of 0 stands for a draw and calls for gameDrawn; otherwise gameWon must name the
      // same player.
      const int winner = fullBoardWinner(position);
      expect(winner == 0 ? last.kind == EventKind::gameDrawn
                         : last.kind == EventKind::gameWon && last.player == winner,
             "the full board goes to the higher score", board);
    } else {
      expect(endsInSquareScan(action), "only squares and the full board decide", board);
      // Only the player whose action it was can win by a square, and his score must equal the
      // target exactly.
      expect(position.scores[position.currentPlayer] == position.targetScore &&
                 last.kind == EventKind::gameWon && last.player == position.currentPlayer,
             "a square decides the game at the target", board);
    }
  }

  // After a scan that let the game go on, the current player has no square left unscored.
  void checkScanDone(const Position& position) {
    const Board& board = position.board;
    // Row and column name the top-left field of a 2x2 block, so both stop one short of the board
    // size: 8 times 8 blocks on the 81 fields.
    for (int row = 1; row < kBoardSize; ++row) {
      for (int col = 1; col < kBoardSize; ++col) {
        expect(!isSquare(board, {row, col}, position.currentPlayer), "no square left behind",
               board);
      }
    }
    expect(!log_.empty() && log_.back().kind == EventKind::boardRepainted,
           "a scan ends in a repaint", board);
  }

  // Throwing ends the random game at the first broken rule, and the test catches it to add the
  // game number, target and events. The picture is drawn only on failure.
  static void expect(bool holds, const char* rule, const Board& board) {
    if (!holds) throw std::logic_error(std::string(rule) + " broken on\n" + pictureOf(board));
  }

  const EventLog& log_;
  PerPlayer<int> scores_;
  int occupied_ = 0;
};

// The three generators have fixed seeds, so a failing run can be repeated. Targets have a
// generator of their own, so the draws made during a game do not alter the targets of later games.
TEST(RandomGames, AMillionActionsWithEveryExtraKeepEveryRule) {
  PortableRandom policy(20250101);
  PortableRandom chance(4711);
  PortableRandom targets(99);
  Position position;
  EventLog log;
  int actions = 0;
  int games = 0;
  std::array<int, kExtraCount> activations{};
  int wonAtTarget = 0;
  int wonOnFullBoard = 0;
  int drawn = 0;
  int favouredGames = 0;
  while (actions < kActions) {
    position.targetScore = drawNumber(targets, 10);
    // Each game needs new checks: an occupied count left from the game before would make the first
    // move on an empty board look like emptied fields.
    GameChecks checks(log);
    RandomGameStats stats;
    try {
      // std::ref passes this very object, so the scores and the count it remembers survive even if
      // the callable is copied.
      stats = testing::playRandomGame(position, policy, chance, &log, std::ref(checks));
    } catch (const std::logic_error& fault) {
      const std::vector<std::string> events = testing::describe(log);
      FAIL() << "game " << games << ", target " << position.targetScore << ": " << fault.what()
             << ::testing::PrintToString(events);
    }
    ++games;
    actions += stats.actions;
    for (std::size_t n = 0; n < activations.size(); ++n) activations[n] += stats.activations[n];
    if (stats.favoured[1] || stats.favoured[2]) ++favouredGames;
    // Without a full board the game can only have ended by a square at the target, which the
    // checks have confirmed.
    if (!stats.fullBoard) {
      ++wonAtTarget;
    } else if (stats.winner != 0) {
      ++wonOnFullBoard;
    } else {
      ++drawn;
    }
  }
  // The games reached every extra that can be drawn and every kind of end.
  for (const Extra extra :
       {Extra::darkenOneField, Extra::darkenTwoFields, Extra::takeOpponentField, Extra::twoMoves,
        Extra::takeRandomFields, Extra::invertRandomFields, Extra::darkenSquare}) {
    EXPECT_GT(activations[static_cast<std::size_t>(extraNumber(extra))], 0)
        << "extra " << extraNumber(extra);
  }
  // The checks refuse shiftRow as a held or active extra too, so its count must stay at 0.
  EXPECT_EQ(activations[static_cast<std::size_t>(extraNumber(Extra::shiftRow))], 0);
  EXPECT_GT(wonAtTarget, 0);
  EXPECT_GT(wonOnFullBoard, 0);
  EXPECT_GT(drawn, 0);
  EXPECT_GT(favouredGames, 0);
  RecordProperty("games", games);
}

}  // namespace
}  // namespace karomatik
