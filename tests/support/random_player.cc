#include "support/random_player.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "present/board_paint.h"
#include "rules/award.h"

namespace karomatik::testing {
namespace {

// Keys that no screen needs and that must change nothing: letters and signs outside the
// answers, control characters, characters above "z" and above 127, and extended keys with
// other scan codes (Home, PgUp, End, PgDn, Del, F12); and F1, which opens the help over the
// screen until the next key.
const std::vector<std::string> kStrayKeys = {"a",
                                             "x",
                                             "Q",
                                             "7",
                                             " ",
                                             "-",
                                             "{",
                                             "~",
                                             "\x7f",
                                             "\x01",
                                             "\t",
                                             "\n",
                                             "\x81",
                                             "\xe1",
                                             "\xff",
                                             std::string("\0\x3b", 2),
                                             std::string("\0\x47", 2),
                                             std::string("\0\x49", 2),
                                             std::string("\0\x4f", 2),
                                             std::string("\0\x51", 2),
                                             std::string("\0\x53", 2),
                                             std::string("\0\x86", 2),
                                             std::string(keys::kBackspace)};

// Steps from `from` to `to` on a ring of `side` places, the shorter way round.
int stepsForward(int from, int to, int side) {
  return ((to - from) % side + side) % side;
}

}  // namespace

RandomPlayer::RandomPlayer(const Game& game, const CheckingConsole& console, unsigned seed,
                           int games)
    : game_(game), console_(console), random_(seed), gamesLeft_(games) {}

std::string RandomPlayer::nextKey() {
  const Screen now = screenShown(console_.screen());
  // The help covers the screen for one key; the plan for that screen goes on after it.
  if (now == Screen::help) return keyLeavingHelp();
  if (now != lastScreen_) {
    // A plan made for one screen means nothing on the next.
    planned_.clear();
    if (lastScreen_ == Screen::game && now == Screen::names) --gamesLeft_;
    lastScreen_ = now;
  }
  if (planned_.empty()) {
    switch (now) {
      case Screen::title:
        planTitle();
        break;
      case Screen::names:
        planName();
        break;
      case Screen::target:
        planTarget();
        break;
      case Screen::game:
        planTurn();
        break;
      case Screen::help:
      case Screen::unknown:
        planned_.push_back(anyKey());
        break;
    }
  }
  std::string key = std::move(planned_.front());
  planned_.pop_front();
  return key;
}

bool RandomPlayer::chance(double probability) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

int RandomPlayer::number(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

std::string RandomPlayer::anyKey() {
  return kStrayKeys[static_cast<std::size_t>(number(0, static_cast<int>(kStrayKeys.size()) - 1))];
}

std::string RandomPlayer::keyLeavingHelp() {
  // Keys that mean something on the screen below, which the help must swallow, as well as
  // stray keys and F1 itself.
  constexpr std::array<std::string_view, 6> kMeaningful = {keys::kEsc,  keys::kEnter, keys::kLeft,
                                                           keys::kDown, "J",          "n"};
  if (chance(0.5)) return anyKey();
  return std::string(
      kMeaningful[static_cast<std::size_t>(number(0, static_cast<int>(kMeaningful.size()) - 1))]);
}

void RandomPlayer::planTitle() {
  planned_.push_back(chance(0.5) ? anyKey() : std::string(keys::kEsc));
}

void RandomPlayer::planName() {
  if (gamesLeft_ <= 0) {
    planned_.push_back(std::string(keys::kEsc));
    return;
  }
  if (chance(0.4)) {
    for (const char ch : kFavouredName) planned_.emplace_back(1, ch);
  } else {
    const int length = number(0, 20);
    for (int i = 0; i < length; ++i) {
      if (chance(0.8)) {
        planned_.emplace_back(1, static_cast<char>(number(' ', 'z')));
      } else {
        planned_.push_back(chance(0.5) ? std::string(keys::kBackspace) : anyKey());
      }
    }
  }
  planned_.push_back(std::string(keys::kEnter));
}

void RandomPlayer::planTarget() {
  const int presses = number(0, 12);
  for (int i = 0; i < presses; ++i) {
    const int kind = number(0, 5);
    if (kind == 0) planned_.push_back(std::string(keys::kLeft));
    if (kind == 1 || kind == 2) planned_.push_back(std::string(keys::kRight));
    if (kind == 3) planned_.emplace_back(chance(0.5) ? "K" : "M");
    if (kind >= 4) planned_.push_back(anyKey());
  }
  planned_.push_back(std::string(chance(0.97) ? keys::kEnter : keys::kEsc));
}

void RandomPlayer::planTurn() {
  const GameState& state = game_.state;
  const int player = state.currentPlayer;
  switch (topicShown(console_.screen())) {
    case HelpTopic::result:
      planned_.push_back(anyKey());
      break;
    case HelpTopic::extraQuestion:
      planAnswer();
      break;
    case HelpTopic::selection: {
      const Extra extra = state.activeExtra[player];
      planPick(extra == Extra::takeOpponentField ? darkField(opponentOf(player))
                                                 : brightField(player));
      break;
    }
    case HelpTopic::block:
      planBlock();
      break;
    case HelpTopic::move:
    case HelpTopic::title:
    case HelpTopic::names:
    case HelpTopic::target:
      planMove();
      break;
  }
}

void RandomPlayer::planAnswer() {
  if (chance(0.1)) planned_.push_back(anyKey());
  if (chance(0.8)) {
    const Extra held = game_.state.heldExtra[game_.state.currentPlayer];
    ++activations_[static_cast<std::size_t>(extraNumber(held))];
    planned_.emplace_back(chance(0.5) ? "J" : "j");
  } else {
    planned_.emplace_back(chance(0.5) ? "N" : "n");
  }
}

void RandomPlayer::planPick(int required) {
  std::vector<Field> fitting;
  forEachField([&](Field field) {
    if (game_.state.board[field] == required) fitting.push_back(field);
  });
  if (fitting.empty() || chance(0.1)) {
    planned_.push_back(std::string(keys::kEsc));
    return;
  }
  if (chance(0.05)) {
    // Enter where the cursor stands, which may be refused with a beep.
    planned_.push_back(std::string(keys::kEnter));
    return;
  }
  walkTo(fitting[static_cast<std::size_t>(number(0, static_cast<int>(fitting.size()) - 1))],
         kBoardSize);
  planned_.push_back(std::string(keys::kEnter));
}

void RandomPlayer::planBlock() {
  const int bright = brightField(game_.state.currentPlayer);
  std::vector<Field> blocks;
  for (int row = 1; row < kBoardSize; ++row) {
    for (int col = 1; col < kBoardSize; ++col) {
      const Board& board = game_.state.board;
      if (board[{row, col}] == bright && board[{row, col + 1}] == bright &&
          board[{row + 1, col}] == bright && board[{row + 1, col + 1}] == bright) {
        blocks.push_back({row, col});
      }
    }
  }
  if (blocks.empty() || chance(0.1)) {
    planned_.push_back(std::string(chance(0.8) ? keys::kEsc : keys::kEnter));
    return;
  }
  walkTo(blocks[static_cast<std::size_t>(number(0, static_cast<int>(blocks.size()) - 1))],
         kBoardSize - 1);
  planned_.push_back(std::string(keys::kEnter));
}

void RandomPlayer::planMove() {
  const GameState& state = game_.state;
  std::vector<Field> empty;
  forEachField([&](Field field) {
    if (game_.state.board[field] == kEmpty) empty.push_back(field);
  });
  if (empty.empty() || chance(0.002)) {
    planned_.push_back(std::string(keys::kEsc));
    return;
  }
  // The nearest of a few empty fields keeps games short; now and then any field at all, which
  // may be taken and refused.
  Field target{number(1, kBoardSize), number(1, kBoardSize)};
  if (!chance(0.05)) {
    int best = 1000;
    for (int i = 0; i < 3; ++i) {
      const Field field =
          empty[static_cast<std::size_t>(number(0, static_cast<int>(empty.size()) - 1))];
      const int distance =
          std::abs(field.row - state.cursorRow) + std::abs(field.col - state.cursorCol);
      if (distance < best) {
        best = distance;
        target = field;
      }
    }
  }
  walkTo(target, kBoardSize);
  planned_.push_back(std::string(keys::kEnter));
}

// Cursor keys from the cursor to `target` on a board whose cursor wraps after `side` places,
// with a stray key now and then.
void RandomPlayer::walkTo(Field target, int side) {
  const GameState& state = game_.state;
  const auto walk = [&](int from, int to, std::string_view forward, std::string_view back) {
    const int ahead = stepsForward(from, to, side);
    const bool goForward = ahead <= side - ahead;
    for (int i = 0; i < (goForward ? ahead : side - ahead); ++i) {
      if (chance(0.03)) planned_.push_back(anyKey());
      planned_.emplace_back(goForward ? forward : back);
    }
  };
  walk(state.cursorRow, target.row, keys::kDown, keys::kUp);
  walk(state.cursorCol, target.col, keys::kRight, keys::kLeft);
}

}  // namespace karomatik::testing
