/*
 * Runs desktopCopyWith against a fake desktop and checks when the program copies itself there,
 * under which name, and which failures reach the caller. Each test sets the folder, the program's
 * own path or the copy's result, calls run, then looks at the returned status and the recorded
 * copies. No real file is touched.
 */
#include <gtest/gtest.h>

#include "launcher/desktop_copy.h"

namespace zarvel {
namespace {

struct FakeDesktop {
  Result<std::string> desktop = std::string("C:\\Users\\Ali\\Desktop");
  Result<std::string> own = std::string("D:\\Downloads\\ZarvelRotbeh.exe");
  Status copyResult = Status::success();
  std::vector<std::pair<std::string, std::string>> copies;

  // The callbacks read the fields when called, so a test must set desktop, own and copyResult
  // before this. They hold this, which is fine as os ends with the call.
  Status run(bool windows = true) {
    DesktopCopyOs os;
    os.windows = windows;
    os.desktopFolder = [this] { return desktop; };
    os.ownPath = [this] { return own; };
    os.copyFileNoReplace = [this](const std::string& from, const std::string& to) {
      // Recorded before the result is returned, so a copy that fails is listed too and an empty
      // list means none was tried.
      copies.emplace_back(from, to);
      return copyResult;
    };
    os.isExistsFailure = [](const Failure& f) { return f.code == 80 || f.code == 183; };
    return desktopCopyWith(os);
  }
};

TEST(DesktopCopy, CopiesUnderThePersianName) {
  FakeDesktop d;
  EXPECT_TRUE(d.run().ok());
  ASSERT_EQ(d.copies.size(), 1u);
  EXPECT_EQ(d.copies[0].first, "D:\\Downloads\\ZarvelRotbeh.exe");
  EXPECT_EQ(d.copies[0].second, "C:\\Users\\Ali\\Desktop\\رتبه یاب زارول ۱.۲ (x86).exe");
}

TEST(DesktopCopy, NoCopyWhenRunningFromTheDesktop) {
  // The second path differs from the folder in letter case only, so the folders must be compared
  // without regard to case.
  for (const char* own : {"C:\\Users\\Ali\\Desktop\\any name.exe",
                          "c:\\USERS\\ali\\desktop\\رتبه یاب زارول ۱.۲ (x86).exe"}) {
    FakeDesktop d;
    d.own = std::string(own);
    EXPECT_TRUE(d.run().ok()) << own;
    EXPECT_TRUE(d.copies.empty()) << own;
  }
  // A trailing backslash on the folder must not make it differ from the program's own folder.
  FakeDesktop trailing;
  trailing.desktop = std::string("C:\\Users\\Ali\\Desktop\\");
  trailing.own = std::string("C:\\Users\\Ali\\Desktop\\x.exe");
  EXPECT_TRUE(trailing.run().ok());
  EXPECT_TRUE(trailing.copies.empty());
}

// The program's folder here is Desktop\old. Comparing only the start of the path would take it for
// the desktop and skip the copy.
TEST(DesktopCopy, ASubfolderOfTheDesktopStillGetsACopy) {
  FakeDesktop d;
  d.own = std::string("C:\\Users\\Ali\\Desktop\\old\\ZarvelRotbeh.exe");
  EXPECT_TRUE(d.run().ok());
  EXPECT_EQ(d.copies.size(), 1u);
}

TEST(DesktopCopy, AnExistingCopyIsNoFailure) {
  for (int code : {80, 183}) {
    FakeDesktop d;
    d.copyResult = Failure{"exists", code};
    EXPECT_TRUE(d.run().ok()) << code;
  }
}

TEST(DesktopCopy, OtherFailuresAreReturned) {
  FakeDesktop denied;
  denied.copyResult = Failure{"access denied", 5};
  ASSERT_FALSE(denied.run().ok());

  // A relative folder is refused before the copy is tried, so nothing lands relative to the
  // current directory.
  FakeDesktop relative;
  relative.desktop = std::string("Desktop");
  EXPECT_FALSE(relative.run().ok());
  EXPECT_TRUE(relative.copies.empty());

  FakeDesktop noFolder;
  noFolder.desktop = Failure{"no desktop", 5};
  EXPECT_FALSE(noFolder.run().ok());

  FakeDesktop noOwnPath;
  noOwnPath.own = Failure{"no path", 122};
  EXPECT_FALSE(noOwnPath.run().ok());
  EXPECT_TRUE(noOwnPath.copies.empty());
}

// A server or a container has no desktop: nothing to copy, and nothing to tell the user.
TEST(DesktopCopy, NoDesktopFolderIsNoFailure) {
  FakeDesktop d;
  // The true in the failure sets this case apart from the "no desktop" failure above, which leaves
  // it out and is returned.
  d.desktop = Failure{"no desktop folder", 2, true};
  EXPECT_TRUE(d.run(false).ok());
  EXPECT_TRUE(d.copies.empty());

  FakeDesktop failed;
  failed.desktop = std::string("/home/ali/Desktop");
  failed.own = std::string("/opt/zarvel/zarvel-rotbeh");
  failed.copyResult = Failure{"no such folder", 2, true};  // the copy's own failure still counts
  EXPECT_FALSE(failed.run(false).ok());
}

TEST(DesktopCopy, PosixNameCarriesTheArchitectureAndNoExtension) {
  FakeDesktop d;
  // The folder already ends in a slash, and the expected path has just that one.
  d.desktop = std::string("/home/ali/Desktop/");
  d.own = std::string("/opt/zarvel/zarvel-rotbeh");
  EXPECT_TRUE(d.run(false).ok());
  ASSERT_EQ(d.copies.size(), 1u);
  std::string name = desktopCopyName(false);
  EXPECT_EQ(d.copies[0].second, "/home/ali/Desktop/" + name);
  EXPECT_TRUE(name.starts_with("رتبه یاب زارول ۱.۲"));
#if defined(__x86_64__)
  // The POSIX name depends on the build's architecture, so the full name is checked on x86-64
  // only. The Windows name below is the same on every build.
  EXPECT_EQ(name, "رتبه یاب زارول ۱.۲ (x64)");
#endif
  EXPECT_EQ(desktopCopyName(true), "رتبه یاب زارول ۱.۲ (x86).exe");
}

}  // namespace
}  // namespace zarvel
