/*
 * Runs the Windows side of the platform functions against the real system: command lines,
 * processes, environment, files, locks and folders. Results are checked with the system's own
 * calls where there are some, such as its argument parser or file attributes, with text passing
 * between UTF-8 and wide strings on the way. Files go into a scratch folder made by each test that
 * needs one, while environment variables belong to the whole process.
 */
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which defines its types.
#include <shellapi.h>

#include <chrono>
#include <thread>

#include "launcher/system_os.h"
#include "platform/platform.h"
#include "platform/windows/wide_text.h"
#include "support/scratch_folder.h"
#include "text/command_line.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

// The system's own parser gives every argument back unchanged.
TEST(WindowsPlatform, CommandLineRoundTripsThroughTheSystemParser) {
  const std::vector<std::string> args = {"--app=http://127.0.0.1:5/ab/",
                                         "",
                                         "two words",
                                         "say \"hi\"",
                                         "C:\\my path\\",
                                         "a\\\\\"b",
                                         "a\\b c",
                                         "\\\\",
                                         "رتبه یاب زارول"};
  std::wstring line = *platform::toWide(windowsCommandLine("C:\\Program Files\\x.exe", args));
  int count = 0;
  wchar_t** parsed = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_NE(parsed, nullptr);
  // The parser also returns the program name, so argument i is found at parsed[i + 1].
  ASSERT_EQ(count, static_cast<int>(args.size()) + 1);
  EXPECT_EQ(platform::toUtf8(parsed[0]), "C:\\Program Files\\x.exe");
  for (std::size_t i = 0; i < args.size(); ++i) {
    EXPECT_EQ(platform::toUtf8(parsed[i + 1]), args[i]) << i;
  }
  // The pointer array and its strings are one block owned by the caller, so a single LocalFree
  // releases them, after the last comparison.
  LocalFree(parsed);
}

TEST(WindowsPlatform, StartsAProgramWithItsArgumentsOrFails) {
  ScratchFolder dir;
  std::string made = dir / "made by cmd";
  std::string cmd = *platform::env("SystemRoot") + "\\System32\\cmd.exe";
  // Success says only that cmd was started. The folder is made later by another process, hence the
  // polling for up to 500 times 10 ms, about five seconds. The space in its name also shows that
  // the argument arrives in one piece.
  ASSERT_TRUE(platform::startProcess(cmd, {"/c", "mkdir", made}).ok());
  bool appeared = false;
  for (int i = 0; i < 500 && !appeared; ++i) {
    appeared = GetFileAttributesW(platform::toWide(made)->c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!appeared) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(appeared);
  Status missing = platform::startProcess(dir / "no\\such.exe", {"x"});
  ASSERT_FALSE(missing.ok());
  // The folder "no" is missing as well as the program, and either code is accepted for that.
  EXPECT_TRUE(missing.failure().code == ERROR_FILE_NOT_FOUND ||
              missing.failure().code == ERROR_PATH_NOT_FOUND)
      << missing.failure().code;
}

TEST(WindowsPlatform, EnvironmentTellsUnsetFromEmpty) {
  SetEnvironmentVariableW(L"ZARVEL_TEST_EMPTY", L"");
  SetEnvironmentVariableW(L"ZARVEL_TEST_SET", L"تهران");
  // An empty value comes back as an optional holding an empty string, and an unset variable as no
  // value.
  EXPECT_EQ(platform::env("ZARVEL_TEST_EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(platform::env("ZARVEL_TEST_SET"), std::optional<std::string>("تهران"));
  EXPECT_EQ(platform::env("ZARVEL_TEST_UNSET"), std::nullopt);
}

TEST(WindowsPlatform, StateFileBelowLocalAppData) {
  std::optional<std::string> saved = platform::env("LOCALAPPDATA");
  // The trailing backslash must not be doubled when the rest of the path is joined on.
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\ali\\AppData\\Local\\");
  EXPECT_EQ(systemStateFile(), "C:\\Users\\ali\\AppData\\Local\\ZarvelRotbeh\\progress.json");
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"");
  // An empty variable counts like an unset one: both give a path relative to the current folder,
  // not one that starts with a backslash.
  EXPECT_EQ(systemStateFile(), "ZarvelRotbeh\\progress.json");
  SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  EXPECT_EQ(systemStateFile(), "ZarvelRotbeh\\progress.json");
  // Nothing needs restoring when the variable was unset at the start, since the step above has
  // just removed it.
  if (saved) SetEnvironmentVariableW(L"LOCALAPPDATA", platform::toWide(*saved)->c_str());
}

TEST(WindowsPlatform, FilesUnderAPersianFolderName) {
  ScratchFolder dir;
  std::string path = dir / "رتبه یاب\\ZarvelRotbeh\\progress.json";
  // Neither folder in the path exists yet, so the save has to make both, the first with a Persian
  // name and a space.
  ASSERT_TRUE(saveWith(path, "{\"a\":1}", systemSaveOs()).ok());
  Result<std::string> read = platform::readFile(path, 100);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, "{\"a\":1}");
  Result<std::string> missing = platform::readFile(dir / "none.json", 100);
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.failure().notFound);
  Result<platform::NewFile> again = platform::createExclusive(path);
  ASSERT_FALSE(again.ok());
  EXPECT_TRUE(platform::isExistsFailure(again.failure()));
}

TEST(WindowsPlatform, ReadFileRefusesAFileOverTheLimit) {
  ScratchFolder dir;
  // One byte over the limit of 16384. The last check reads the same file with a limit of 16385, so
  // a file of exactly the limit is still accepted.
  testing::writeAll(dir / "progress.json", std::string(16385, 'a'));
  Result<std::string> read = platform::readFile(dir / "progress.json", 16384);
  ASSERT_FALSE(read.ok());
  EXPECT_TRUE(read.failure().tooLarge);
  EXPECT_EQ(*platform::readFile(dir / "progress.json", 16385), std::string(16385, 'a'));
}

TEST(WindowsPlatform, FileLockIsExclusiveAndEndsWithItsHolder) {
  ScratchFolder dir;
  const std::string path = dir / "launcher.lock";
  {
    // The lock lives as long as this object, so the end of the block releases it and the later
    // attempt can succeed.
    Result<std::optional<platform::FileLock>> first = platform::tryLockFile(path);
    ASSERT_TRUE(first.ok() && *first);
    Result<std::optional<platform::FileLock>> second = platform::tryLockFile(path);
    // A lock held elsewhere is not a failure: the call succeeds with an empty optional, which
    // callers must tell apart from an error.
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(*second);
  }
  Result<std::optional<platform::FileLock>> again = platform::tryLockFile(path);
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(*again);
}

TEST(WindowsPlatform, CopyNeverReplacesAndFoldersAreAbsolute) {
  ScratchFolder dir;
  testing::writeAll(dir / "a.exe", "first");
  testing::writeAll(dir / "b.exe", "second");
  Status copied = platform::copyFileNoReplace(dir / "b.exe", dir / "a.exe");
  // The target exists, so the copy must fail with the code for that and leave the old contents in
  // place.
  ASSERT_FALSE(copied.ok());
  EXPECT_TRUE(platform::isExistsFailure(copied.failure())) << copied.failure().code;
  EXPECT_EQ(testing::readAll(dir / "a.exe"), "first");

  Result<std::string> desktop = platform::desktopFolder();
  ASSERT_TRUE(desktop.ok());
  EXPECT_TRUE(platform::isAbsolute(*desktop)) << *desktop;
  Result<std::string> own = platform::ownPath();
  ASSERT_TRUE(own.ok());
  EXPECT_TRUE(own->ends_with("_tests.exe")) << *own;
  EXPECT_TRUE(platform::isAbsolute(*own)) << *own;
}

TEST(WindowsPlatform, RandomBytesAndMediaTypes) {
  std::uint8_t a[24] = {};
  std::uint8_t b[24] = {};
  ASSERT_TRUE(platform::randomBytes(a).ok());
  ASSERT_TRUE(platform::randomBytes(b).ok());
  // Two honest draws of 24 bytes are equal with a chance of 1 in 2^192, so equality means the
  // buffers were not filled.
  EXPECT_NE(std::string(a, a + 24), std::string(b, b + 24));
  EXPECT_EQ(platform::systemMediaType(".zarvel-none"), "");
  EXPECT_EQ(platform::systemMediaType(""), "");
}

}  // namespace
}  // namespace zarvel
