/*
 * Changes the game kept in memory first and then hands the matching text to the sink, if there is
 * one. A running byte count ties the two together: it tells where to cut the text when answers are
 * taken back.
 */
#include "record/game_recorder.h"

#include <cassert>

#include "record/record_text.h"

namespace karomatik {

void GameRecorder::begin(const GameRecord& game) {
  game_ = game;
  game_->answers.clear();
  game_->end.reset();
  answerStarts_.clear();
  if (sink_ != nullptr) write(recordHeader(*game_));
}

void GameRecorder::answered(const RecordedAnswer& answer) {
  assert(underWay());
  game_->answers.push_back(answer);
  // Noted before write moves written_ on, so it is the line's first byte.
  answerStarts_.push_back(written_);
  if (sink_ != nullptr) write(answerLine(answer));
}

void GameRecorder::ended(const RecordedEnd& end) {
  assert(underWay());
  game_->end = end;
  if (sink_ != nullptr) write(endLine(end));
}

void GameRecorder::takeBack(std::size_t index) {
  assert(underWay());
  if (index >= game_->answers.size()) return;
  written_ = answerStarts_[index];
  game_->answers.resize(index);
  answerStarts_.resize(index);
  if (sink_ != nullptr) sink_->cutTo(written_);
}

void GameRecorder::write(std::string_view text) {
  written_ += text.size();
  sink_->append(text);
}

}  // namespace karomatik
