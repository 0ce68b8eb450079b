#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

// Waits for a file the started program writes; the program runs on its own, unwatched.
std::string awaitFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (access(path.c_str(), F_OK) == 0) return testing::readAll(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "(never written)";
}

void writeScript(const std::string& path, const std::string& body, mode_t mode = 0755) {
  testing::writeAll(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), mode);
}

TEST(StartProcess, PassesSeparateArgumentsAndNullStandardHandles) {
  ScratchFolder dir;
  std::string out = dir / "out";
  // A descriptor someone opened without close-on-exec must still not reach the program.
  testing::writeAll(dir / "leaked", "");
  int leaked = open((dir / "leaked").c_str(), O_RDONLY);
  ASSERT_GE(leaked, 0);
  // Reports its arguments and where the shell's descriptors lead, then renames into place.
  std::string script = R"(printf '%s\n' "$@" > OUT.tmp
std=$(for fd in 0 1 2; do readlink /proc/$$/fd/$fd; done)
echo "$std" >> OUT.tmp
for fd in /proc/$$/fd/*; do readlink $fd; done > OUT.fds
mv OUT.tmp OUT
)";
  for (std::size_t at; (at = script.find("OUT")) != std::string::npos;) script.replace(at, 3, out);
  writeScript(dir / "browser", script);
  Status started = platform::startProcess(dir / "browser", {"--app=http://x/ y", "", "a\"b"});
  close(leaked);
  ASSERT_TRUE(started.ok());
  EXPECT_EQ(awaitFile(out), "--app=http://x/ y\n\na\"b\n/dev/null\n/dev/null\n/dev/null\n");
  EXPECT_EQ(testing::readAll(out + ".fds").find(dir / "leaked"), std::string::npos);
}

TEST(StartProcess, FindsProgramsOnThePathAndReportsExecFailures) {
  ScratchFolder dir;
  writeScript(dir / "found", "touch " + (dir / "ran") + "\n");
  writeScript(dir / "not-executable", "true\n", 0644);
  std::string oldPath = getenv("PATH");
  setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);
  Status found = platform::startProcess("found", {});
  Status missing = platform::startProcess("no-such-browser", {});
  Status notExecutable = platform::startProcess("not-executable", {});
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(found.ok());
  EXPECT_EQ(awaitFile(dir / "ran"), "");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure().code, ENOENT);
  ASSERT_FALSE(notExecutable.ok());
  EXPECT_EQ(notExecutable.failure().code, EACCES);
  EXPECT_FALSE(platform::startProcess(dir / "absent", {}).ok());
}

TEST(StartProcess, LeavesNoChildToReap) {
  ASSERT_TRUE(platform::startProcess("/bin/true", {}).ok());
  ASSERT_FALSE(platform::startProcess("/nonexistent", {}).ok());
  // The intermediate child is reaped at once; the program itself belongs to init.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace zarvel
