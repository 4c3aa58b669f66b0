/*
 * Stores one record as a file in a per-user directory, reads it back and removes it. keep, load
 * and forget each open the directory anew through openDirectory, which checks it, and then reach
 * the file by name relative to that descriptor, so the directory checked is the one used even if
 * its path changes meanwhile. Between calls a KeptGame holds only the directory's path. In load
 * and forget a missing directory or record is an ordinary outcome; other failures there throw
 * KeptGameUnavailable.
 */
#include "frontends/terminal/kept_game.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace karomatik {
namespace {

constexpr const char* kRecordName = "partie";
// Lies in the same directory as the record, since a rename replaces a file in one step only within
// one file system.
constexpr const char* kNewRecordName = ".partie.neu";

// A descriptor of this file, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  // Leaves -1 behind, so the destructor closes nothing and the caller owns the descriptor.
  [[nodiscard]] int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void unavailable(const std::string& what, const std::string& path, int error = 0) {
  std::string message = what + " " + path;
  if (error != 0) message += ": " + std::string(std::strerror(error));
  throw KeptGameUnavailable(message);
}

// Creates the missing folders of `path` one after the other, each 0700.
void makeFolders(const std::string& path) {
  // Starts at 1 so that the leading slash gives no empty name: "/home/a/b" yields "/home",
  // "/home/a" and, with npos as the length, the whole path.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    // EEXIST also covers a file or link of that name; for the last folder, openDirectory's open
    // then turns those away.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      unavailable("Der Ordner lässt sich nicht anlegen:", folder, errno);
    }
    if (slash == std::string::npos) return;
  }
}

// The state directory, opened without following a link; it must be the user's own and
// writable by nobody else. Nothing when it does not exist and `create` is false.
std::optional<int> openDirectory(const std::string& path, bool create) {
  if (path.empty()) {
    throw KeptGameUnavailable("Ohne HOME und XDG_STATE_HOME gibt es keinen Ordner für die Partie");
  }
  if (create) makeFolders(path);
  // O_NOFOLLOW concerns the last component only; parent folders may still be links.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT && !create) return std::nullopt;
    if (errno == ELOOP || errno == ENOTDIR) {
      unavailable("Kein echter Ordner, sondern ein Verweis oder eine Datei:", path);
    }
    unavailable("Der Ordner lässt sich nicht öffnen:", path, errno);
  }
  // Owns the descriptor from here, so each throw below closes it.
  Descriptor directory(fd);
  struct stat status {};
  if (fstat(directory.get(), &status) != 0) unavailable("Unlesbar:", path, errno);
  if (status.st_uid != geteuid()) unavailable("Der Ordner gehört einem anderen Benutzer:", path);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    unavailable("Andere Benutzer dürfen in den Ordner schreiben:", path);
  }
  return directory.release();
}

void writeAll(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    // write may take only part of the text; the loop goes on with the rest.
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) unavailable("Die Partie lässt sich nicht schreiben:", path, errno);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::string keptGameDirectory(const char* stateHome, const char* home) {
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/karomatik";
  std::string base = home != nullptr ? home : "";
  if (base.empty() || base.front() != '/') {
    // Reached when HOME is null, empty or relative: the user database then supplies the home
    // directory.
    const passwd* entry = getpwuid(getuid());
    base = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
  }
  if (base.empty() || base.front() != '/') return {};
  return base + "/.local/state/karomatik";
}

std::string KeptGame::path() const {
  return directory_ + "/" + kRecordName;
}

void KeptGame::keep(std::string_view record) const {
  // The dereference holds because openDirectory returns nothing only when `create` is false.
  const Descriptor directory(*openDirectory(directory_, true));
  // A new file left by a program that died while writing it is replaced.
  (void)unlinkat(directory.get(), kNewRecordName, 0);
  const Descriptor file(openat(directory.get(), kNewRecordName,
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.get() < 0) unavailable("Die Partie lässt sich nicht anlegen:", path(), errno);
  // The umask can take bits from the mode given to openat; this sets exactly 0600.
  if (fchmod(file.get(), 0600) != 0) unavailable("Die Partie lässt sich nicht schützen:", path());
  writeAll(file.get(), record, path());
  // Must come before the rename, or a crash could leave the record's name on contents that never
  // reached the disk.
  if (fsync(file.get()) != 0) unavailable("Die Partie lässt sich nicht sichern:", path(), errno);
  // Until this succeeds the old record stays untouched, so a failure above loses no kept game.
  if (renameat(directory.get(), kNewRecordName, directory.get(), kRecordName) != 0) {
    unavailable("Die Partie lässt sich nicht ablegen:", path(), errno);
  }
  (void)fsync(directory.get());
}

std::optional<std::string> KeptGame::load() const {
  const std::optional<int> opened = openDirectory(directory_, false);
  if (!opened) return std::nullopt;
  const Descriptor directory(*opened);
  const Descriptor file(openat(directory.get(), kRecordName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    unavailable("Die Partie lässt sich nicht öffnen:", path(), errno);
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
    unavailable("Keine Partie dieses Benutzers:", path());
  }
  if (static_cast<std::size_t>(status.st_size) > kLargestKeptGame) {
    unavailable("Zu groß für eine Partie:", path());
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) unavailable("Die Partie lässt sich nicht lesen:", path(), errno);
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    // The file may grow after fstat, so the limit is checked again while reading; exactly 1048576
    // bytes still pass.
    if (text.size() > kLargestKeptGame) unavailable("Zu groß für eine Partie:", path());
  }
}

void KeptGame::forget() const {
  const std::optional<int> opened = openDirectory(directory_, false);
  if (!opened) return;
  const Descriptor directory(*opened);
  if (unlinkat(directory.get(), kRecordName, 0) != 0 && errno != ENOENT) {
    unavailable("Die Partie lässt sich nicht entfernen:", path(), errno);
  }
}

}  // namespace karomatik
