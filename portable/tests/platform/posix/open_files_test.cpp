/*
 * Lowers and raises the process's limit on open files and looks at what the process itself and a
 * program it starts then see. The fixture notes both limits before a test and restores them after
 * it, which works only while the hard limit is left alone. The test that lowers the hard limit
 * therefore runs in a forked child and answers through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

// The limit as the test found it, given back at the end.
class OpenFileLimit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &given_), 0); }
  void TearDown() override { setrlimit(RLIMIT_NOFILE, &given_); }
  static rlim_t soft() {
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    return now.rlim_cur;
  }
  rlimit given_{};
};

TEST_F(OpenFileLimit, RaisesTheSoftLimitToTheHardOne) {
  // With a hard limit of 64 or less, a soft limit of 64 would leave no rise to see.
  if (given_.rlim_max <= 64) GTEST_SKIP() << "a hard limit of " << given_.rlim_max;
  const rlimit lowered{64, given_.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  EXPECT_EQ(platform::raiseOpenFileLimit(), given_.rlim_max);
  EXPECT_EQ(soft(), given_.rlim_max);
}

// In a child: a hard limit, once lowered, stays lowered for the process.
TEST(OpenFileLimitFixed, IsReportedAsItIsWhenItCannotRise) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit fixed{64, 64};
    if (setrlimit(RLIMIT_NOFILE, &fixed) != 0) _exit(2);
    // The exit status is 2 when the setup failed and 1 when the reported limit was wrong. _exit
    // skips the exit handlers and buffered output inherited from the test runner.
    _exit(platform::raiseOpenFileLimit() == 64 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The started program gets the usual soft limit, not the launcher's raised one.
TEST_F(OpenFileLimit, AStartedProgramGetsTheUsualLimit) {
  const std::uint64_t raised = platform::raiseOpenFileLimit();
  ScratchFolder dir;
  const std::string out = dir / "limit";
  // The rename makes the report appear complete, so the wait below cannot read it half written.
  testing::writeAll(dir / "report",
                    "#!/bin/sh\nulimit -Sn > " + out + ".tmp\nmv " + out + ".tmp " + out + "\n");
  ASSERT_EQ(chmod((dir / "report").c_str(), 0755), 0);
  ASSERT_TRUE(platform::startProcess(dir / "report", {}).ok());
  std::string seen = "(never written)";
  for (int i = 0; i < 500 && access(out.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (access(out.c_str(), F_OK) == 0) seen = testing::readAll(out);
  // A raised limit of 4096 must show as 1024, and one of 512 as 512.
  EXPECT_EQ(seen, std::to_string(std::min<std::uint64_t>(raised, 1024)) + "\n");
}

}  // namespace
}  // namespace zarvel
