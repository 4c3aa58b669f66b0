// Writes seed inputs for the session fuzzer: runs of the random players, recorded one byte
// per key, so that the fuzzer starts from whole games that reach every extra.
// Usage: karomatik_seed_maker DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/flow.h"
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
  Game game(console);
  console.watch(game);
  testing::RandomPlayer player(game, console, seed, games);
  console.setKeySource([&] {
    const auto byte = fuzzing::sessionByte(player.nextKey()).value_or(fuzzing::kIgnoredByte);
    input += static_cast<char>(byte);
    // The game gets what the byte stands for, so that the recording replays exactly.
    return fuzzing::sessionKey(byte);
  });
  runKaromatik(game);
  return input;
}

// How many games the fuzzer's run of `input` decides.
int gamesDecided(const std::string& input) {
  testing::CheckingConsole console;
  fuzzing::loadSession(console, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  Game game(console);
  console.watch(game);
  runKaromatik(game);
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
  return 0;
}
