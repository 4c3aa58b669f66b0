// The file of --record: the record written as the games go, each line with one write, so a
// program killed at any moment leaves what was played. A write that fails stops the writing
// and is reported when the program ends; the game goes on.
#pragma once

#include <string>
#include <string_view>

#include "record/game_recorder.h"

namespace karomatik {

class RecordFile : public RecordSink {
 public:
  // Creates `path` anew (or empties it). Throws std::system_error when it cannot be opened.
  explicit RecordFile(std::string path);
  ~RecordFile() override;

  void append(std::string_view text) override;
  void cutTo(std::size_t size) override;

  // Whether a write failed, so that the file holds less than was played.
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace karomatik
