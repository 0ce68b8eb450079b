/*
 * Exercises the POSIX side of the platform layer on real files, folders, environment variables and
 * processes. Most tests work inside a ScratchFolder, and those that depend on the environment
 * change it through ScopedEnv, which restores it at the end of the test. Failures are told apart
 * by kind, such as not found, too large or already there, because callers act differently on each.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <future>

#include "launcher/system_os.h"
#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value unsets the variable. Each call saves what it found, so setting one name twice
  // leaves two entries for it.
  void set(const char* name, const char* value) {
    const char* old = getenv(name);
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // Going backwards matters when a name was set more than once: the entry saved first is put
    // back last, and it holds the value from before the test.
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

// Keeps the permission bits and drops the file type. If stat fails the zeroed struct gives 0,
// which matches none of the expected modes.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(PosixFiles, FoldersAndTemporaryFilesAreOwnerOnly) {
  ScratchFolder dir;
  ASSERT_TRUE(platform::makeFolders(dir / "a/b").ok());
  EXPECT_EQ(modeOf(dir / "a"), 0700u);
  EXPECT_EQ(modeOf(dir / "a/b"), 0700u);
  Result<platform::NewFile> file = platform::createExclusive(dir / "a/b/t.tmp");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(modeOf(dir / "a/b/t.tmp"), 0600u);
  Result<platform::NewFile> again = platform::createExclusive(dir / "a/b/t.tmp");
  ASSERT_FALSE(again.ok());
  EXPECT_TRUE(platform::isExistsFailure(again.failure()));
}

TEST(PosixFiles, ReadFileTellsAMissingFile) {
  ScratchFolder dir;
  Result<std::string> missing = platform::readFile(dir / "none.json", 100);
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.failure().notFound);
  // Three bytes with a limit of 3 are still read, and the NUL in the middle does not end the text.
  testing::writeAll(dir / "x", std::string("a\0b", 3));
  EXPECT_EQ(*platform::readFile(dir / "x", 3), std::string("a\0b", 3));
}

// A file over the limit is refused from its size, however large: a sparse 3 GiB file is never
// read.
TEST(PosixFiles, ReadFileRefusesAFileOverTheLimit) {
  ScratchFolder dir;
  const std::string path = dir / "progress.json";
  testing::writeAll(path, std::string(16385, 'a'));
  // The first size is one byte over the limit. The second, 3221225472, no longer fits a signed
  // 32-bit number.
  for (const std::uintmax_t size : {std::uintmax_t{16385}, std::uintmax_t{3} << 30}) {
    SCOPED_TRACE(size);
    std::filesystem::resize_file(path, size);
    Result<std::string> read = platform::readFile(path, 16384);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.failure().tooLarge);
    EXPECT_FALSE(read.failure().notFound);
  }
  // Exactly the limit is allowed. Cutting the file back keeps its first 16384 bytes, which are
  // still the letters written above.
  std::filesystem::resize_file(path, 16384);
  EXPECT_EQ(*platform::readFile(path, 16384), std::string(16384, 'a'));
}

// What stands at the progress path may be no file at all. Each reads as no file, at once (a
// FIFO would wait for a writer, /dev/zero would never end), and a save puts a file there.
TEST(PosixFiles, ReadsOnlyARegularFile) {
  ScratchFolder dir;
  const std::string path = dir / "progress.json";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a folder", [&] { ASSERT_TRUE(platform::makeFolders(path).ok()); }},
      {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    // Clears what the case before left. For the link this removes the link itself, not the device
    // it points to.
    std::filesystem::remove_all(path);
    make();
    // The read runs on another thread so that one that blocks shows up as a failure instead of
    // hanging the test.
    auto reading = std::async(std::launch::async, [&] { return platform::readFile(path, 100); });
    // The future from std::async waits in its destructor, so a blocked reader has to be let go
    // before moving on to the next case.
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits";
      const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets a FIFO's reader go
      reading.wait();
      close(writer);
      continue;
    }
    Result<std::string> read = reading.get();
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.failure().notFound);
  }
  std::filesystem::remove_all(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Saving over the FIFO must leave a regular file in its place, since otherwise the read below
  // would find no file.
  ASSERT_TRUE(saveWith(path, "{}", systemSaveOs()).ok());
  EXPECT_EQ(*platform::readFile(path, 100), "{}");
}

TEST(PosixFiles, CopyIsExecutableAndNeverReplaces) {
  ScratchFolder dir;
  testing::writeAll(dir / "program", "new build");
  ScopedEnv env;
  ASSERT_TRUE(platform::copyFileNoReplace(dir / "program", dir / "copy").ok());
  EXPECT_EQ(modeOf(dir / "copy"), 0755u);
  EXPECT_EQ(testing::readAll(dir / "copy"), "new build");
  // The source now differs from the copy, so a replaced copy would show in its content.
  testing::writeAll(dir / "program", "newer build");
  Status again = platform::copyFileNoReplace(dir / "program", dir / "copy");
  ASSERT_FALSE(again.ok());
  EXPECT_TRUE(platform::isExistsFailure(again.failure()));
  EXPECT_EQ(testing::readAll(dir / "copy"), "new build");
  Status intoNowhere = platform::copyFileNoReplace(dir / "program", dir / "none/copy");
  ASSERT_FALSE(intoNowhere.ok());
  // A missing target folder must not look like a name already taken.
  EXPECT_FALSE(platform::isExistsFailure(intoNowhere.failure()));
}

TEST(PosixFolders, DesktopFromTheVariableTheUserDirsFileOrHome) {
  ScratchFolder dir;
  // The folders are made first because a desktop path counts only if a folder stands there.
  for (const char* folder : {"set", "Desktop", "میز کار", "elsewhere/desk"})
    ASSERT_TRUE(platform::makeFolders(dir / folder).ok());
  ScopedEnv env;
  env.set("HOME", dir.path().c_str());
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("XDG_DESKTOP_DIR", (dir / "set").c_str());
  EXPECT_EQ(*platform::desktopFolder(), dir / "set");

  // Without the variable and with no user-dirs file yet, the Desktop folder below HOME is the
  // answer.
  env.set("XDG_DESKTOP_DIR", nullptr);
  EXPECT_EQ(*platform::desktopFolder(), dir / "Desktop");

  ASSERT_TRUE(platform::makeFolders(dir / ".config").ok());
  // The comment and the documents entry must be passed over, and $HOME in the value replaced by
  // the home folder. The file written after it holds an absolute path, which is used unchanged.
  testing::writeAll(dir / ".config/user-dirs.dirs",
                    "# written by xdg-user-dirs-update\n"
                    "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                    "XDG_DESKTOP_DIR=\"$HOME/میز کار\"\n");
  EXPECT_EQ(*platform::desktopFolder(), dir / "میز کار");
  testing::writeAll(dir / ".config/user-dirs.dirs",
                    "XDG_DESKTOP_DIR=\"" + (dir / "elsewhere/desk") + "\"\n");
  EXPECT_EQ(*platform::desktopFolder(), dir / "elsewhere/desk");
}

// A server or a container: no desktop folder at all, which is not a failure to report.
TEST(PosixFolders, NoDesktopFolderIsNotFound) {
  ScratchFolder dir;
  testing::writeAll(dir / "a file", "");
  ScopedEnv env;
  env.set("XDG_CONFIG_HOME", nullptr);
  // An ASSERT inside the lambda leaves only the lambda, so the later situations are still tried;
  // why tells which one failed.
  const auto expectNone = [](const char* why) {
    Result<std::string> desktop = platform::desktopFolder();
    ASSERT_FALSE(desktop.ok()) << why;
    EXPECT_TRUE(desktop.failure().notFound) << why;
  };
  env.set("HOME", dir.path().c_str());
  env.set("XDG_DESKTOP_DIR", nullptr);
  expectNone("no Desktop below the home folder");
  env.set("XDG_DESKTOP_DIR", (dir / "a file").c_str());
  expectNone("a file in its place");
  env.set("XDG_DESKTOP_DIR", nullptr);
  env.set("HOME", nullptr);
  expectNone("no home folder");
}

TEST(PosixFolders, StateFileBaseInOrder) {
  ScopedEnv env;
  env.set("HOME", "/home/a");
  // The slash at the end must not be doubled in the result.
  env.set("LOCALAPPDATA", "/data/local/");
  env.set("XDG_DATA_HOME", "/data/xdg");
  EXPECT_EQ(systemStateFile(), "/data/local/ZarvelRotbeh/progress.json");
  // An empty variable counts as unset, so the next one in the order is used.
  env.set("LOCALAPPDATA", "");
  EXPECT_EQ(systemStateFile(), "/data/xdg/ZarvelRotbeh/progress.json");
  env.set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(systemStateFile(), "/home/a/.local/share/ZarvelRotbeh/progress.json");
}

TEST(PosixPlatform, OwnPathMediaTypesAndRandomBytes) {
  Result<std::string> own = platform::ownPath();
  ASSERT_TRUE(own.ok());
  EXPECT_TRUE(own->ends_with("_tests")) << *own;
  EXPECT_TRUE(own->starts_with("/")) << *own;
  // Not every system has this file, so the known types are checked only where it can be read.
  if (access("/etc/mime.types", R_OK) == 0) {
    EXPECT_EQ(platform::systemMediaType(".png"), "image/png");
    EXPECT_EQ(platform::systemMediaType(".PNG"), "image/png");
  }
  EXPECT_EQ(platform::systemMediaType(".no-such-extension"), "");
  std::uint8_t a[24] = {};
  std::uint8_t b[24] = {};
  ASSERT_TRUE(platform::randomBytes(a).ok());
  ASSERT_TRUE(platform::randomBytes(b).ok());
  // Two equal draws of 24 bytes would have a chance of 1 in 2^192, so equality means the bytes are
  // not random.
  EXPECT_NE(std::string(a, a + 24), std::string(b, b + 24));
}

// One holder at a time; the lock goes with its holder, also when the holding process is
// killed.
TEST(PosixFiles, FileLockIsExclusiveAndEndsWithItsHolder) {
  ScratchFolder dir;
  const std::string path = dir / "launcher.lock";
  {
    Result<std::optional<platform::FileLock>> first = platform::tryLockFile(path);
    ASSERT_TRUE(first.ok() && *first);
    EXPECT_EQ(modeOf(path), 0600u);
    Result<std::optional<platform::FileLock>> second = platform::tryLockFile(path);
    ASSERT_TRUE(second.ok());
    // A lock held elsewhere is a success with an empty optional, not a failure. It must also hold
    // within one process, which POSIX record locks would not give, as they belong to the process
    // as a whole.
    EXPECT_FALSE(*second);
  }
  Result<std::optional<platform::FileLock>> again = platform::tryLockFile(path);
  ASSERT_TRUE(again.ok() && *again);
  *again = std::nullopt;

  // The child reports through this pipe whether it got the lock. The parent has let go of its own
  // just before, or the child would find it taken.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    Result<std::optional<platform::FileLock>> held = platform::tryLockFile(path);
    const char c = held.ok() && *held ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    // Keeps the child alive with the lock in hand until the parent kills it, so no destructor gets
    // to release it.
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has made its try, so the parent's own try cannot come first.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_FALSE(*platform::tryLockFile(path));
  kill(child, SIGKILL);
  // kill only sends the signal. Waiting makes sure that the child has ended, and its lock with it,
  // before the next try.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(*platform::tryLockFile(path));
  close(ready[0]);
  close(ready[1]);
}

TEST(PosixFiles, FileLockThatCannotBeOpenedIsAFailure) {
  ScratchFolder dir;
  testing::writeAll(dir / "file", "not a folder");
  // The path goes through a plain file, so opening fails; this must differ from the empty success
  // that means a busy lock.
  EXPECT_FALSE(platform::tryLockFile(dir / "file/launcher.lock").ok());
}

}  // namespace
}  // namespace zarvel
