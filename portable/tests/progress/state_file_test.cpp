#include <gtest/gtest.h>

#include "progress/state_file.h"
#include "text/path_text.h"

namespace zarvel {
namespace {

struct StateCase {
  std::optional<std::string> base;
  char separator;
  std::string expected;
};

TEST(StateFile, JoinsTheBaseFolderAndFileName) {
  const StateCase cases[] = {
      {"C:\\Users\\a\\AppData\\Local", '\\',
       "C:\\Users\\a\\AppData\\Local\\ZarvelRotbeh\\progress.json"},
      {"C:\\Users\\a\\AppData\\Local\\", '\\',
       "C:\\Users\\a\\AppData\\Local\\ZarvelRotbeh\\progress.json"},
      {"C:\\Users\\\\a\\\\", '\\', "C:\\Users\\a\\ZarvelRotbeh\\progress.json"},
      {"C:/Users/a/", '\\', "C:\\Users\\a\\ZarvelRotbeh\\progress.json"},
      {"C:\\", '\\', "C:\\ZarvelRotbeh\\progress.json"},
      // A network path keeps its leading double separator.
      {"\\\\server\\share\\", '\\', "\\\\server\\share\\ZarvelRotbeh\\progress.json"},
      // Unset or empty: a path below the working folder.
      {std::nullopt, '\\', "ZarvelRotbeh\\progress.json"},
      {"", '\\', "ZarvelRotbeh\\progress.json"},
      {"relative", '\\', "relative\\ZarvelRotbeh\\progress.json"},
      {"/home/a/.local/share", '/', "/home/a/.local/share/ZarvelRotbeh/progress.json"},
      {"/home/a//data/", '/', "/home/a/data/ZarvelRotbeh/progress.json"},
      {"/", '/', "/ZarvelRotbeh/progress.json"},
      {std::nullopt, '/', "ZarvelRotbeh/progress.json"},
  };
  for (const StateCase& c : cases) {
    EXPECT_EQ(stateFileBelow(c.base, c.separator), c.expected) << c.base.value_or("(unset)");
  }
}

TEST(PathText, ParentFolderKeepsTheRoot) {
  EXPECT_EQ(parentFolder("C:\\a\\b\\progress.json", '\\'), "C:\\a\\b");
  EXPECT_EQ(parentFolder("C:\\a.exe", '\\'), "C:\\");
  EXPECT_EQ(parentFolder("C:/a/b.exe", '\\'), "C:/a");
  EXPECT_EQ(parentFolder("/a/b", '/'), "/a");
  EXPECT_EQ(parentFolder("/b", '/'), "/");
  EXPECT_EQ(parentFolder("progress.json", '/'), "");
  // A backslash is an ordinary character in a POSIX name.
  EXPECT_EQ(parentFolder("/a/b\\c", '/'), "/a");
}

// "\\" followed by a name is a network path; the root "\" joined with a name is not.
TEST(PathText, JoiningTheRootMakesNoNetworkPath) {
  EXPECT_EQ(joinPath({"\\", "x"}, '\\'), "\\x");
  EXPECT_EQ(joinPath({"", "/", "x"}, '\\'), "\\x");
  EXPECT_EQ(joinPath({parentFolder("\\x", '\\'), "x"}, '\\'), "\\x");
  EXPECT_EQ(stateFileBelow("\\", '\\'), "\\ZarvelRotbeh\\progress.json");
  EXPECT_EQ(joinPath({"\\\\server", "share"}, '\\'), "\\\\server\\share");
}

// Only a letter makes a drive: "\:\" is a folder named ":" below the root, not "C:\".
TEST(PathText, OnlyALetterMakesADriveRoot) {
  EXPECT_EQ(joinPath({"/:\\"}, '\\'), "\\:");
  EXPECT_EQ(joinPath({"1:\\"}, '\\'), "1:");
  EXPECT_EQ(joinPath({"c:\\\\"}, '\\'), "c:\\");
  EXPECT_EQ(parentFolder("1:\\x", '\\'), "1:");
  EXPECT_EQ(parentFolder("c:\\x", '\\'), "c:\\");
}

TEST(PathText, AbsolutePathsOfEachSystem) {
  for (const char* path : {"C:\\x", "c:/x", "\\\\server\\share", "//server/share"}) {
    EXPECT_TRUE(isWindowsAbsolute(path)) << path;
  }
  for (const char* path : {"", "x", "Program Files", "\\x", "C:x", "C:", "1:\\x"}) {
    EXPECT_FALSE(isWindowsAbsolute(path)) << path;
  }
  EXPECT_TRUE(isPosixAbsolute("/x"));
  EXPECT_FALSE(isPosixAbsolute("x/y"));
  EXPECT_FALSE(isPosixAbsolute(""));
}

}  // namespace
}  // namespace zarvel
