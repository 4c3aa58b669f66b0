// The kept game's file: written atomically as the player's own 0600 file in his own 0700
// directory, and never through a link or a directory that another user planted or may write.
#include "frontends/terminal/kept_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace karomatik {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;

class KeptGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "karomatik-kept.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  static mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
  }
  static std::string contents(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Runs `plant` as another user, in a child process, and waits for it.
  static void asOtherUser(const std::function<void()>& plant) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) _exit(3);
      plant();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  fs::path root_;
};

TEST(KeptGameDirectory, FollowsXdgStateHomeElseHome) {
  EXPECT_EQ(keptGameDirectory("/srv/state", "/home/anna"), "/srv/state/karomatik");
  EXPECT_EQ(keptGameDirectory(nullptr, "/home/anna"), "/home/anna/.local/state/karomatik");
  // A relative or empty XDG_STATE_HOME is not to be used.
  EXPECT_EQ(keptGameDirectory("state", "/home/anna"), "/home/anna/.local/state/karomatik");
  EXPECT_EQ(keptGameDirectory("", "/home/anna"), "/home/anna/.local/state/karomatik");
}

TEST_F(KeptGameTest, KeepsLoadsAndForgetsOneRecord) {
  const fs::path directory = root_ / "state" / "karomatik";
  const KeptGame kept(directory.string());
  EXPECT_EQ(kept.load(), std::nullopt);
  kept.forget();
  EXPECT_FALSE(fs::exists(directory)) << "forgetting created the directory";

  const mode_t mask = umask(0);  // the modes must not depend on a lax umask
  kept.keep("first\n");
  kept.keep("second\n");
  umask(mask);
  EXPECT_EQ(kept.load(), "second\n");
  EXPECT_EQ(modeOf(directory), 0700);
  EXPECT_EQ(modeOf(root_ / "state"), 0700);
  EXPECT_EQ(modeOf(kept.path()), 0600);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.path())));
  // Only the record is left: the new file was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator{}), 1);
  kept.forget();
  EXPECT_EQ(kept.load(), std::nullopt);
}

TEST_F(KeptGameTest, ReplacesANewFileThatAnEarlierRunLeft) {
  const fs::path directory = root_ / "karomatik";
  fs::create_directory(directory);
  fs::permissions(directory, fs::perms::owner_all);
  std::ofstream(directory / ".partie.neu") << "half a rec";
  KeptGame(directory.string()).keep("whole\n");
  EXPECT_EQ(contents(directory / "partie"), "whole\n");
  EXPECT_FALSE(fs::exists(directory / ".partie.neu"));
}

// Another user may write where XDG_STATE_HOME points (a shared folder like /tmp): what he
// plants there is refused, and nothing is written through it.
TEST_F(KeptGameTest, RefusesWhatAnotherUserPlanted) {
  fs::permissions(root_, fs::perms::all | fs::perms::sticky_bit);
  const fs::path directory = root_ / "karomatik";
  const fs::path target = root_ / "target";
  fs::create_directory(target);
  fs::permissions(target, fs::perms::owner_all);

  asOtherUser([&] { (void)!symlink(target.c_str(), directory.c_str()); });
  ASSERT_TRUE(fs::is_symlink(directory));
  EXPECT_THROW(KeptGame(directory.string()).keep("record\n"), KeptGameUnavailable);
  EXPECT_THROW((void)KeptGame(directory.string()).load(), KeptGameUnavailable);
  EXPECT_TRUE(fs::is_empty(target)) << "written through the planted link";

  asOtherUser([&] {
    (void)!unlink(directory.c_str());
    (void)!mkdir(directory.c_str(), 0777);
    (void)!chmod(directory.c_str(), 0777);
  });
  ASSERT_TRUE(fs::is_directory(directory));
  try {
    KeptGame(directory.string()).keep("record\n");
    ADD_FAILURE() << "kept in another user's directory";
  } catch (const KeptGameUnavailable& refused) {
    EXPECT_NE(std::string(refused.what()).find("anderen Benutzer"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(KeptGameTest, RefusesADirectoryOthersMayWriteAndALinkAsTheRecord) {
  const fs::path directory = root_ / "karomatik";
  fs::create_directory(directory);
  fs::permissions(directory, fs::perms::owner_all | fs::perms::group_write);
  EXPECT_THROW(KeptGame(directory.string()).keep("record\n"), KeptGameUnavailable);
  fs::permissions(directory, fs::perms::owner_all | fs::perms::others_write);
  EXPECT_THROW((void)KeptGame(directory.string()).load(), KeptGameUnavailable);

  fs::permissions(directory, fs::perms::owner_all);
  const fs::path elsewhere = root_ / "elsewhere";
  std::ofstream(elsewhere) << "not a record\n";
  fs::create_symlink(elsewhere, directory / "partie");
  EXPECT_THROW((void)KeptGame(directory.string()).load(), KeptGameUnavailable);
  // Keeping replaces the link itself; the file it pointed to stays as it was.
  KeptGame(directory.string()).keep("record\n");
  EXPECT_EQ(contents(elsewhere), "not a record\n");
  EXPECT_EQ(KeptGame(directory.string()).load(), "record\n");
}

TEST_F(KeptGameTest, RefusesARecordTooLargeToBeOne) {
  const fs::path directory = root_ / "karomatik";
  const KeptGame kept(directory.string());
  kept.keep(std::string(kLargestKeptGame + 1, 'x'));
  EXPECT_THROW((void)kept.load(), KeptGameUnavailable);
}

}  // namespace
}  // namespace karomatik
