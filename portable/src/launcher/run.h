#pragma once
// Start-up and serving: the archive, the lock, the listener, the start address and key, serving,
// the address file, the browser window, then requests until the watchdog ends it. Serving
// begins before the address is published and before `launch`, so a second start that finds the
// address gets answers, also while a message box of `launch` is open. The watchdog starts right
// before the first browser start (or after `launch`, if it tried none), the start allowance
// counted from then. A start that finds a launcher already serving the same progress file opens
// a window on that one and ends; one that cannot reach it within the wait tells the user so.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "failure.h"
#include "http/ping_proof.h"
#include "http/server.h"
#include "launcher/address_file.h"
#include "launcher/expiry.h"
#include "launcher/start_choice.h"
#include "progress/progress_file.h"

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
  // One launcher per progress file: only the holder of the lock serves.
  StartChoiceOs choice;
  // The address file beside the progress file: written once serving has begun, for the next
  // start to find; removed when serving ends, unless another launcher has replaced it.
  std::function<Status(const PublishedLauncher& self)> writeAddress;
  std::function<void(const PublishedLauncher& self)> removeAddress;
  // Proves the key to a second start's ping.
  Hmac hmac;
  // A window on a launcher that already runs: the browser choice of `launch`, nothing else.
  std::function<Status(const std::string& address)> openWindow;
  // For the progress store and the request handler.
  ProgressOs progress;
  std::function<std::string(std::string_view ext)> systemMediaType;
  ServerLimits limits;
  std::chrono::milliseconds watchdogTick = std::chrono::seconds(1);
};

enum class RunEnd {
  done,               // the watchdog ended serving, or a window opened on the running launcher
  holderUnreachable,  // another start holds the lock but never answered within the wait
};

// How the run ended, else the first failure.
Result<RunEnd> runWith(const RunOs& os);

// The body of the process: runs, shows a start-up failure with `showMessage` and an unreachable
// holder with `showRightToLeftMessage`, and gives the exit status: 0 when the run was done,
// 1 otherwise.
int runAndReport(const std::function<Result<RunEnd>()>& run,
                 const std::function<void(const std::string& text)>& showMessage,
                 const std::function<void(const std::string& text)>& showRightToLeftMessage);

}  // namespace zarvel
