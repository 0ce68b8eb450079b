#pragma once
// Start-up and serving: the archive, the listener, the start address, the lifetime, the
// browser window, then requests until the watchdog ends it. The watchdog starts right before
// the first browser start (or after `launch`, if it tried none), the start allowance counted
// from then. A start that finds a launcher already serving the same progress file opens a
// window on that one and ends.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "failure.h"
#include "http/server.h"
#include "launcher/expiry.h"
#include "launcher/start_choice.h"

namespace zarvel {

// What `run` takes from the system; tests substitute each piece.
struct RunOs {
  std::span<const std::uint8_t> archive;
  std::function<Status(std::span<std::uint8_t> out)> randomBytes;
  std::function<std::int64_t()> now;  // wall clock, whole seconds since the Unix epoch
  std::function<std::string()> stateFile;
  // Opens the page; `beforeBrowser` runs once, right before the first browser start is tried.
  std::function<Status(const std::string& address, const std::function<void()>& beforeBrowser)>
      launch;
  // Tells whoever started the program the address of the page it opens: its own, or that of the
  // launcher already running (a line on standard output on POSIX); may be empty.
  std::function<void(const std::string& address)> announce;
  // One launcher per progress file; without `choice.tryLock` every start serves on its own.
  StartChoiceOs choice;
  // The address file beside the progress file: written once serving is ready, for the next
  // start to find; removed when serving ends, unless another launcher has replaced it.
  std::function<Status(const std::string& address)> writeAddress;
  std::function<void(const std::string& address)> removeAddress;
  // A window on a launcher that already runs: the browser choice of `launch`, nothing else.
  std::function<Status(const std::string& address)> openWindow;
  // For the request handler.
  std::function<Status(const std::string& path, std::string_view bytes)> save;
  std::function<Result<std::string>(const std::string& path, std::size_t limit)> readFile;
  std::function<std::string(std::string_view ext)> systemMediaType;
  std::function<void(int ms)> sleepMs;
  ServerLimits limits;
  std::chrono::milliseconds watchdogTick = std::chrono::seconds(1);
};

// Succeeds when the watchdog ended serving or a window opened on the running launcher,
// else the first failure.
Status runWith(const RunOs& os);

// The body of the process: runs, shows a start-up failure with `showMessage`, and gives the
// exit status: 0 when serving ended normally, 1 after a failure.
int runAndReport(const std::function<Status()>& run,
                 const std::function<void(const std::string& text)>& showMessage);

}  // namespace zarvel
