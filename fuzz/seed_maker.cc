// Writes seed inputs for the session fuzzer: runs of the random players, recorded one byte
// per key, so that the fuzzer starts from whole games that reach every extra.
// Usage: karomatik_seed_maker DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "frontends/run.h"
#include "session_keys.h"
#include "support/checking_console.h"
#include "support/random_player.h"

namespace {

using namespace karomatik;

// One run with `games` games, as the fuzzer's input: no random values, the clock at
// `seconds`, then the keys.
std::string recordRun(unsigned seed, int games, int seconds) {
  std::string input{'\0', static_cast<char>(seconds)};
  testing::CheckingConsole console;
  fuzzing::loadSession(console, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  Session session(console);
  console.watch(session.game());
  testing::RandomPlayer player(session.game(), console, seed, games);
  console.setKeySource([&] {
    const auto byte = fuzzing::sessionByte(player.nextKey()).value_or(fuzzing::kIgnoredByte);
    input += static_cast<char>(byte);
    // The game gets what the byte stands for, so that the recording replays exactly.
    return fuzzing::sessionKey(byte);
  });
  runSession(session, console);
  return input;
}

// A game that fills the whole board without a square and ends in a draw: player 1 takes the
// fields where row + column is even, player 2 the others, and every change of turn draws
// 100, which gives no extra.
std::string checkerboardDraw() {
  constexpr int kDraws = 80;
  constexpr char kSeconds = 30;
  std::string input{static_cast<char>(kDraws), kSeconds};
  const auto press = [&input](std::string_view key) {
    input += static_cast<char>(fuzzing::sessionByte(key).value());
  };
  for (const std::string_view key : {"t", "A", "\r", "B", "\r"}) press(key);
  for (int i = 1; i < 10; ++i) press(keys::kRight);
  press(keys::kEnter);
  std::vector<Field> first, second;
  forEachField(
      [&](Field field) { ((field.row + field.col) % 2 == 0 ? first : second).push_back(field); });
  for (std::size_t i = 0; i < first.size(); ++i) {
    for (const Field field : {first[i], i < second.size() ? second[i] : Field{0, 0}}) {
      if (field.row == 0) continue;
      // Every turn starts on the top-left field.
      for (int row = 1; row < field.row; ++row) press(keys::kDown);
      for (int col = 1; col < field.col; ++col) press(keys::kRight);
      press(keys::kEnter);
    }
  }
  press("r");
  press(keys::kEsc);
  input.append(2 * kDraws, '\xff');
  return input;
}

// How many games the fuzzer's run of `input` decides.
int gamesDecided(const std::string& input) {
  testing::CheckingConsole console;
  fuzzing::loadSession(console, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  Session session(console);
  console.watch(session.game());
  runSession(session, console);
  return console.gamesDecided();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const std::string input =
        recordRun(seed, 1 + static_cast<int>(seed % 3), static_cast<int>(seed * 7 % 60));
    const std::string path = directory + "/random_play_" + std::to_string(seed);
    std::ofstream(path, std::ios::binary) << input;
    std::printf("%s: %zu keys, %d games decided\n", path.c_str(), input.size() - 2,
                gamesDecided(input));
  }
  const std::string draw = checkerboardDraw();
  std::ofstream(directory + "/checkerboard_draw", std::ios::binary) << draw;
  std::printf("%s/checkerboard_draw: %zu bytes, %d games decided\n", directory.c_str(), draw.size(),
              gamesDecided(draw));
  return 0;
}
