/*
 * Writes through one file descriptor held for the object's lifetime. The first failed write or cut
 * sets a flag that turns every later append and cut into a no-op.
 */
#include "frontends/terminal/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace karomatik {

RecordFile::RecordFile(std::string path) : path_(std::move(path)) {
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path_);
}

RecordFile::~RecordFile() {
  close(fd_);
}

void RecordFile::append(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t written = write(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void RecordFile::cutTo(std::size_t size) {
  if (failed_) return;
  const auto length = static_cast<off_t>(size);
  // Truncating does not move the file offset; without the seek, the next append would leave a gap
  // of zero bytes.
  failed_ = ftruncate(fd_, length) != 0 || lseek(fd_, length, SEEK_SET) != length;
}

}  // namespace karomatik
