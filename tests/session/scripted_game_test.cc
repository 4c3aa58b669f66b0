// The fixed game that the benchmarks play must stay in step with the rules: every claim is
// made on an empty field, the squares fall on the moves the script says, the game ends in
// the 5 to 5 draw on a full board, and the run ends with the last key.
#include "support/scripted_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/run.h"
#include "support/fake_console.h"
#include "support/observed_digests.h"

namespace karomatik::testing {
namespace {

// Reads the score panel each time a move begins, before its first key is handed out.
class ScoreWatchingConsole : public FakeConsole {
 public:
  explicit ScoreWatchingConsole(const std::vector<ScriptedKey>& script) : script_(script) {
    for (const ScriptedKey& key : script) pressKey(key.key);
  }

  std::string waitKey() override {
    const std::size_t next = script_.size() - keysLeft();
    if (next < script_.size() && script_[next].role == KeyRole::declineExtra) {
      scoresAtMoves.push_back(score(5) + score(10));
    }
    if (next < script_.size() && script_[next].role == KeyRole::leaveResult) {
      resultRow = screen().rowText(25);
      finalScores = {score(5), score(10)};
    }
    return FakeConsole::waitKey();
  }

  std::vector<int> scoresAtMoves;
  std::string resultRow;
  std::vector<int> finalScores;

 private:
  int score(int row) const { return std::stoi(screen().textAt(row, 54, 3)); }
  const std::vector<ScriptedKey>& script_;
};

TEST(ScriptedGame, PlaysAsScriptedToADrawOnAFullBoard) {
  const std::vector<ScriptedKey> script = scriptedRunKeys();
  ScoreWatchingConsole console(script);
  console.digestKeyWaits();
  runKaromatik(console);

  EXPECT_EQ(console.keysLeft(), 0u) << "the run ended before its last key";
  EXPECT_TRUE(console.tones().empty()) << "a claim was refused with a beep";
  ASSERT_EQ(console.scoresAtMoves.size(), kScriptedGame.size());
  int scored = 0;
  for (std::size_t move = 0; move < kScriptedGame.size(); ++move) {
    SCOPED_TRACE("move " + std::to_string(move + 1));
    EXPECT_EQ(console.scoresAtMoves[move], scored);
    scored += kScriptedGame[move].squares;
  }
  EXPECT_EQ(scored, 10);
  EXPECT_EQ(console.finalScores, (std::vector<int>{5, 5}));
  EXPECT_EQ(console.resultRow.substr(0, 36), "Dieses Spiel ging unentschieden aus.");
  EXPECT_EQ(console.observed().value(), kScriptedRunDigest)
      << std::hex << console.observed().value();
}

}  // namespace
}  // namespace karomatik::testing
