/*
 * Runs the POSIX side of the file, folder and environment functions on real files and checks
 * contents, permission bits and failure kinds. A Status here converts to true when it holds a
 * failure, the reverse of a Result, so ASSERT_FALSE on a Status expects success. Tests that depend
 * on environment variables change them through a helper whose destructor restores them, also when
 * an assertion ends the test early.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform.h"
#include "scratch_folder.h"
#include "state_file.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = getenv(name);
    // The old value is copied because the pointer from getenv may not outlast the change made
    // next.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // Newest first matters when a test sets one variable twice. With LOCALAPPDATA set to
    // /data/local/ and then to an empty string, the second entry holds /data/local/ and the first
    // the original, which must be put back last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  // The mask drops the file type and keeps the permission and set-id bits. If stat fails, the
  // zeroed struct gives 0, which matches none of the expected modes.
  return st.st_mode & 07777;
}

TEST(PosixFiles, FoldersAndTemporaryFilesAreOwnerOnly) {
  ScratchFolder dir;
  ASSERT_FALSE(platform::makeFolders(dir / "a/b"));
  // The parent made on the way must be as private as the last folder.
  EXPECT_EQ(modeOf(dir / "a"), 0700u);
  EXPECT_EQ(modeOf(dir / "a/b"), 0700u);
  Result<platform::NewFile> file = platform::createExclusive(dir / "a/b/t.tmp");
  ASSERT_TRUE(file);
  EXPECT_EQ(modeOf(dir / "a/b/t.tmp"), 0600u);
  Result<platform::NewFile> again = platform::createExclusive(dir / "a/b/t.tmp");
  ASSERT_FALSE(again);
  EXPECT_TRUE(platform::isExistsFailure(again.failure()));
}

TEST(PosixFiles, ReadFileTellsAMissingFile) {
  ScratchFolder dir;
  Result<std::string> missing = platform::readFile(dir / "none.json");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.failure().notFound);
  // The explicit length keeps the zero byte, so a reader that stopped at it would return one byte
  // instead of three.
  testing::writeAll(dir / "x", std::string("a\0b", 3));
  EXPECT_EQ(*platform::readFile(dir / "x"), std::string("a\0b", 3));
}

TEST(PosixFiles, CopyIsExecutableAndNeverReplaces) {
  ScratchFolder dir;
  testing::writeAll(dir / "program", "new build");
  ScopedEnv env;
  ASSERT_FALSE(platform::copyFileNoReplace(dir / "program", dir / "copy"));
  EXPECT_EQ(modeOf(dir / "copy"), 0755u);
  EXPECT_EQ(testing::readAll(dir / "copy"), "new build");
  testing::writeAll(dir / "program", "newer build");
  Status again = platform::copyFileNoReplace(dir / "program", dir / "copy");
  ASSERT_TRUE(again);
  // The second copy fails because the name is taken, and the changed source must not show through
  // in the old copy.
  EXPECT_TRUE(platform::isExistsFailure(*again));
  EXPECT_EQ(testing::readAll(dir / "copy"), "new build");
  Status intoNowhere = platform::copyFileNoReplace(dir / "program", dir / "none/copy");
  ASSERT_TRUE(intoNowhere);
  // A missing target folder is a different failure, so a caller must not take it for a copy that
  // is already there.
  EXPECT_FALSE(platform::isExistsFailure(*intoNowhere));
}

TEST(PosixFolders, DesktopFromTheVariableTheUserDirsFileOrHome) {
  ScratchFolder dir;
  ScopedEnv env;
  env.set("HOME", dir.path().c_str());
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("XDG_DESKTOP_DIR", (dir / "set").c_str());
  EXPECT_EQ(*platform::desktopFolder(), dir / "set");

  env.set("XDG_DESKTOP_DIR", nullptr);
  EXPECT_EQ(*platform::desktopFolder(), dir / "Desktop");

  platform::makeFolders(dir / ".config");
  // The reader has to pass over the comment and the other folder's line, strip the quotes and put
  // the home folder in place of $HOME. The later file with /srv/desk shows that an absolute path
  // is taken as it stands.
  testing::writeAll(dir / ".config/user-dirs.dirs",
                    "# written by xdg-user-dirs-update\n"
                    "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                    "XDG_DESKTOP_DIR=\"$HOME/میز کار\"\n");
  EXPECT_EQ(*platform::desktopFolder(), dir / "میز کار");
  testing::writeAll(dir / ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
  EXPECT_EQ(*platform::desktopFolder(), "/srv/desk");
}

TEST(PosixFolders, StateFileBaseInOrder) {
  ScopedEnv env;
  env.set("HOME", "/home/a");
  env.set("LOCALAPPDATA", "/data/local/");
  env.set("XDG_DATA_HOME", "/data/xdg");
  // LOCALAPPDATA comes first here too, and its trailing slash is not doubled.
  EXPECT_EQ(stateFile(), "/data/local/ZarvelRotbeh/progress.json");
  // An empty value falls through to the next variable as if it were unset.
  env.set("LOCALAPPDATA", "");
  EXPECT_EQ(stateFile(), "/data/xdg/ZarvelRotbeh/progress.json");
  env.set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(stateFile(), "/home/a/.local/share/ZarvelRotbeh/progress.json");
}

TEST(PosixPlatform, OwnPathMediaTypesAndRandomBytes) {
  Result<std::string> own = platform::ownPath();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->ends_with("_tests")) << *own;
  EXPECT_TRUE(own->starts_with("/")) << *own;
  // The type of .png is checked only where the system has this table. An unknown extension gives
  // an empty string either way.
  if (access("/etc/mime.types", R_OK) == 0) {
    EXPECT_EQ(platform::systemMediaType(".png"), "image/png");
    EXPECT_EQ(platform::systemMediaType(".PNG"), "image/png");
  }
  EXPECT_EQ(platform::systemMediaType(".no-such-extension"), "");
  std::uint8_t a[24] = {};
  std::uint8_t b[24] = {};
  ASSERT_FALSE(platform::randomBytes(a));
  ASSERT_FALSE(platform::randomBytes(b));
  EXPECT_NE(std::string(a, a + 24), std::string(b, b + 24));
}

}  // namespace
}  // namespace zarvel
