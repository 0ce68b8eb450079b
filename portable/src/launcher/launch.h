#pragma once
// Puts the page on the screen: the desktop copy first, then an app window of Edge or Chrome,
// and the system's handler for web addresses when neither browser starts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"

namespace zarvel {

// One program to start, with its separate arguments.
struct ProgramStart {
  std::string program;
  std::vector<std::string> args;
  bool operator==(const ProgramStart&) const = default;
};

// The operating-system operations `launch` uses; tests substitute fakes.
struct LaunchOs {
  std::function<Status()> desktopCopy;
  std::function<void(const std::string& text)> showMessage;  // right to left: Persian text
  std::function<Status(const std::string& program, const std::vector<std::string>& args)>
      startProcess;
  std::function<std::optional<std::string>(const char* name)> env;
  bool windows = false;  // which browser list and path rules apply
};

// The browser candidates in the order they are tried, and the last resort.
std::vector<ProgramStart> windowsBrowsers(const std::string& address, const LaunchOs& os);
ProgramStart windowsFallback(const std::string& address, const LaunchOs& os);
std::vector<ProgramStart> linuxBrowsers(const std::string& address);
ProgramStart linuxFallback(const std::string& address);

// An app window of the first browser that starts, else the system's handler.
Status openWindowWith(const std::string& address, const LaunchOs& os);

// The desktop copy, then the window. `beforeBrowser` runs once, right before the first
// browser (or fallback) start is tried.
Status launchWith(const std::string& address, const std::function<void()>& beforeBrowser,
                  const LaunchOs& os);

}  // namespace zarvel
