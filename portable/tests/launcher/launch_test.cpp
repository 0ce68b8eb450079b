/*
 * Checks the order in which a launch makes the desktop copy, reports its failure, calls the
 * caller's hook and tries programs until one starts. FakeSystem stands in for the operating
 * system: a test fills its variables and installed programs, calls launch or openWindowWith, and
 * then compares the logged events and attempts. Events show the order across all steps, while
 * attempts keep each program with its arguments. Both logs grow over successive calls on the same
 * object.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "launcher/launch.h"

namespace zarvel {
namespace {

const std::string address = "http://127.0.0.1:4321/00ff/";
// What a browser gets: the address as an app window of a given size. The fallback programs get the
// bare address instead, so the arguments tell the two kinds of start apart.
const std::vector<std::string> browserArgs = {"--app=" + address, "--window-size=980,850"};

// A system where only the listed programs can be started; everything that happens is logged.
struct FakeSystem {
  std::map<std::string, std::string> variables;
  std::set<std::string> installed;
  bool copyFails = false;
  std::vector<std::string> events;
  std::vector<ProgramStart> attempts;

  // The callbacks hold a pointer to this object, so it must stay in place and outlive the LaunchOs
  // returned here. They read the fields when called, so a test may still change them between
  // launches.
  LaunchOs os(bool windows) {
    LaunchOs os;
    os.windows = windows;
    os.env = [this](const char* name) -> std::optional<std::string> {
      auto found = variables.find(name);
      // An unset variable gives nullopt and an empty one gives an empty string. The tests use
      // both, and either must lead to a skipped base folder.
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    os.desktopCopy = [this]() -> Status {
      events.push_back("copy");
      if (copyFails) return Failure{"denied", 5};
      return Status::success();
    };
    os.showMessage = [this](const std::string& text) { events.push_back("message " + text); };
    os.startProcess = [this](const std::string& program,
                             const std::vector<std::string>& args) -> Status {
      // Logged before the outcome is known, so programs that are not installed show up as attempts
      // as well.
      events.push_back("start " + program);
      attempts.push_back({program, args});
      if (installed.count(program)) return Status::success();
      return Failure{"not found", 2, true};
    };
    return os;
  }

  Status openWindowWith(bool windows) { return zarvel::openWindowWith(address, os(windows)); }

  // The hook passed as the second argument logs "before", which lets a test see where it falls
  // between the copy and the first start.
  Status launch(bool windows) {
    return launchWith(
        address, [this] { events.push_back("before"); }, os(windows));
  }
};

FakeSystem windowsSystem() {
  FakeSystem s;
  // LOCALAPPDATA ends in a backslash and the others do not, yet the expected paths have a single
  // separator each. ProgramW6432 is left unset, so the 64-bit folder comes from ProgramFiles.
  s.variables = {{"ProgramFiles(x86)", "C:\\Program Files (x86)"},
                 {"ProgramFiles", "C:\\Program Files"},
                 {"LOCALAPPDATA", "C:\\Users\\a\\AppData\\Local\\"},
                 {"SystemRoot", "C:\\Windows"}};
  return s;
}

std::vector<std::string> programs(const std::vector<ProgramStart>& starts) {
  std::vector<std::string> out;
  for (const ProgramStart& s : starts) out.push_back(s.program);
  return out;
}

TEST(Launch, WindowsTriesSixBrowsersThenTheDefaultHandler) {
  FakeSystem s = windowsSystem();
  // With only the default handler installed, all six browsers fail first and the whole order
  // becomes visible: three base folders, each with Edge before Chrome.
  s.installed = {"C:\\Windows\\System32\\rundll32.exe"};
  EXPECT_TRUE(s.launch(true).ok());
  EXPECT_EQ(programs(s.attempts),
            (std::vector<std::string>{
                "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
                "C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe",
                "C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe",
                "C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe",
                "C:\\Users\\a\\AppData\\Local\\Microsoft\\Edge\\Application\\msedge.exe",
                "C:\\Users\\a\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe",
                "C:\\Windows\\System32\\rundll32.exe",
            }));
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(s.attempts[i].args, browserArgs);
  // The seventh attempt hands the address to rundll32 as its own argument, without the browser
  // options.
  EXPECT_EQ(s.attempts[6].args, (std::vector<std::string>{"url.dll,FileProtocolHandler", address}));
}

TEST(Launch, FirstStartedCandidateWins) {
  FakeSystem s = windowsSystem();
  // Edge in the 32-bit folder comes before Chrome in the 64-bit one.
  s.installed = {"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe",
                 "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"};
  EXPECT_TRUE(s.launch(true).ok());
  ASSERT_EQ(s.attempts.size(), 1u);
  EXPECT_EQ(s.attempts[0].program,
            "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe");
}

TEST(Launch, BaseFoldersThatAreNotAbsoluteAreSkipped) {
  FakeSystem s = windowsSystem();
  // One base is relative, one empty and one unset. None of them may yield a candidate, so the
  // default handler is the first and only attempt.
  s.variables["ProgramFiles(x86)"] = "Program Files (x86)";
  s.variables["ProgramFiles"] = "";
  s.variables.erase("LOCALAPPDATA");
  s.installed = {"C:\\Windows\\System32\\rundll32.exe"};
  EXPECT_TRUE(s.launch(true).ok());
  EXPECT_EQ(programs(s.attempts),
            (std::vector<std::string>{"C:\\Windows\\System32\\rundll32.exe"}));
}

TEST(Launch, SixtyFourBitFolderComesFromProgramW6432WhenItIsAbsolute) {
  const std::string x86 = "C:\\Program Files (x86)";
  const std::string x64 = "C:\\Program Files";
  const std::string local = "C:\\Users\\a\\AppData\\Local";
  struct Row {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::string> bases;  // each gives Edge, then Chrome
  };
  // In the first row both ProgramFiles variables name the x86 folder, and only ProgramW6432 leads
  // to the 64-bit one: three bases, six candidates. In the last row only the x86 base is absolute,
  // which leaves two.
  const std::vector<Row> rows = {
      {"32-bit process on 64-bit Windows: ProgramFiles names the x86 folder",
       {{"ProgramFiles(x86)", x86},
        {"ProgramFiles", x86},
        {"ProgramW6432", x64},
        {"LOCALAPPDATA", local}},
       {x86, x64, local}},
      {"32-bit Windows has neither ProgramFiles(x86) nor ProgramW6432",
       {{"ProgramFiles", x64}, {"LOCALAPPDATA", local}},
       {x64, local}},
      {"an empty ProgramW6432 leaves ProgramFiles in its place",
       {{"ProgramFiles(x86)", x86}, {"ProgramFiles", x64}, {"ProgramW6432", ""}},
       {x86, x64}},
      {"a relative ProgramW6432 leaves ProgramFiles in its place",
       {{"ProgramFiles", x64}, {"ProgramW6432", "Program Files"}},
       {x64}},
      {"neither 64-bit variable absolute",
       {{"ProgramFiles(x86)", x86}, {"ProgramFiles", "x"}, {"ProgramW6432", "y"}},
       {x86}},
  };
  for (const Row& row : rows) {
    FakeSystem s;
    s.variables = row.variables;
    std::vector<std::string> expected;
    for (const std::string& base : row.bases) {
      expected.push_back(base + "\\Microsoft\\Edge\\Application\\msedge.exe");
      expected.push_back(base + "\\Google\\Chrome\\Application\\chrome.exe");
    }
    // windowsBrowsers only builds the list. Nothing is started, so the rows need no installed
    // programs.
    EXPECT_EQ(programs(windowsBrowsers(address, s.os(true))), expected) << row.name;
  }
}

TEST(Launch, FailureOfTheFallbackIsReturned) {
  FakeSystem s = windowsSystem();
  Status launched = s.launch(true);
  ASSERT_FALSE(launched.ok());
  EXPECT_EQ(launched.failure().description, "not found");
  // Nothing is installed: six browsers and the default handler make seven attempts, and the status
  // returned is that of a failed start.
  EXPECT_EQ(s.attempts.size(), 7u);
}

TEST(Launch, LinuxTriesBrowsersOnThePathThenXdgOpen) {
  FakeSystem s;
  s.installed = {"chromium"};
  EXPECT_TRUE(s.launch(false).ok());
  // The search stops at the third name, as chromium starts. Names after it must not appear.
  EXPECT_EQ(programs(s.attempts),
            (std::vector<std::string>{"microsoft-edge", "google-chrome", "chromium"}));
  EXPECT_EQ(s.attempts.back().args, browserArgs);

  FakeSystem none;
  none.installed = {"xdg-open"};
  EXPECT_TRUE(none.launch(false).ok());
  EXPECT_EQ(none.attempts.back(), (ProgramStart{"xdg-open", {address}}));
  // Four browser names fail before xdg-open, which makes it the fifth attempt.
  EXPECT_EQ(none.attempts.size(), 5u);
}

TEST(Launch, CopyFailureMessageComesBeforeAnyBrowser) {
  FakeSystem s = windowsSystem();
  // A failed copy does not stop the launch. The message has to come before the hook and the
  // browser, and the result is still success.
  s.copyFails = true;
  s.installed = {"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"};
  EXPECT_TRUE(s.launch(true).ok());
  EXPECT_EQ(
      s.events,
      (std::vector<std::string>{
          "copy", "message ذخیرهٔ فایل روی دسکتاپ ممکن نشد. برنامه از محل فعلی اجرا می\u200cشود.",
          "before", "start C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"}));
}

TEST(Launch, BeforeBrowserRunsOnceAfterASuccessfulCopy) {
  FakeSystem s;
  s.installed = {"xdg-open"};
  EXPECT_TRUE(s.launch(false).ok());
  // Four browsers fail before xdg-open starts, so a hook called per attempt would be counted five
  // times.
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "before"), 1);
  EXPECT_EQ(s.events[0], "copy");
  EXPECT_EQ(s.events[1], "before");
}

// A window on a launcher that already runs: the same browser choice, and nothing else.
TEST(Launch, OpenWindowMakesNoCopyAndShowsNoMessage) {
  FakeSystem s = windowsSystem();
  // If a copy were made after all, it would fail and leave both a "copy" and a "message" event for
  // the last check to find.
  s.copyFails = true;
  EXPECT_FALSE(s.openWindowWith(true).ok());
  EXPECT_EQ(s.attempts.back().program, "C:\\Windows\\System32\\rundll32.exe");
  s.installed = {"chromium"};
  // Only the attempts are cleared. The events of the failed Windows call stay, so the loop below
  // covers both calls.
  s.attempts.clear();
  EXPECT_TRUE(s.openWindowWith(false).ok());
  EXPECT_EQ(s.attempts.back(), (ProgramStart{"chromium", browserArgs}));
  for (const std::string& e : s.events) EXPECT_TRUE(e.starts_with("start ")) << e;
}

}  // namespace
}  // namespace zarvel
