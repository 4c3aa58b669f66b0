// The record written as the games of a run are played: the header when a game begins, a line
// at each answer and the end, each handed at once to a sink (a file, the page's storage); and
// the game under way kept whole, for resume and undo.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "record/game_record.h"

namespace karomatik {

// Where the record's text goes.
class RecordSink {
 public:
  RecordSink() = default;
  RecordSink(const RecordSink&) = delete;
  RecordSink& operator=(const RecordSink&) = delete;
  virtual ~RecordSink() = default;
  // Appends `text` to what was written, so that it stays if the program is killed next.
  virtual void append(std::string_view text) = 0;
  // Takes back what was written after its first `size` bytes.
  virtual void cutTo(std::size_t size) = 0;
};

class GameRecorder {
 public:
  // Writes to `sink` (nullptr: keeps the game in memory only), which must outlive it.
  explicit GameRecorder(RecordSink* sink = nullptr) : sink_(sink) {}

  // A game begins with the header of `game` (its answers and end are not written).
  void begin(const GameRecord& game);
  // The player asked answered. Requires: a game under way.
  void answered(const RecordedAnswer& answer);
  // The game ended. Requires: a game under way.
  void ended(const RecordedEnd& end);
  // Takes back the answers from the `index`th on. Requires: a game under way.
  void takeBack(std::size_t index);

  // The game begun last, with what was recorded of it; nothing before the first.
  [[nodiscard]] const std::optional<GameRecord>& game() const { return game_; }
  // Whether a game has begun and not ended.
  [[nodiscard]] bool underWay() const { return game_ && !game_->end; }

 private:
  // Hands `text` to the sink. Requires: a sink (without one no line is formatted at all).
  void write(std::string_view text);

  RecordSink* sink_;
  std::optional<GameRecord> game_;
  std::size_t written_ = 0;                // bytes handed to the sink, all games together
  std::vector<std::size_t> answerStarts_;  // where each answer's line of the game begins
};

}  // namespace karomatik
