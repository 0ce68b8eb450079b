#pragma once
// One launcher per progress file. A launcher holds a lock file beside the progress file for
// its whole life and puts its start address and key in a file beside it; a start that finds the
// lock held opens a window on the launcher that proves it holds that key, and never serves the
// file itself without the lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "failure.h"
#include "launcher/address_file.h"

namespace zarvel {

// One try of the lock.
struct LockTry {
  enum class Outcome { held, busy, unavailable };
  Outcome outcome = Outcome::unavailable;
  std::shared_ptr<void> holder;  // held: the lock stays held while this lives
  Failure failure;               // unavailable: why (the lock file cannot be opened or locked)
};

// What choosing a start needs from the system; tests substitute each piece.
struct StartChoiceOs {
  // Makes the progress folder if need be and tries the lock without waiting.
  std::function<LockTry()> tryLock;
  // The address file's text; nullopt when it is missing or cannot be read.
  std::function<std::optional<std::string>()> readAddress;
  // True when the launcher answers at its address, with the proof of its key, within a few
  // seconds.
  std::function<bool(const PublishedLauncher& launcher)> proves;
  std::function<void(int ms)> sleepMs;
  std::function<std::int64_t()> steadyMs;  // a monotonic clock in milliseconds
};

// How long a start keeps trying to reach the holder of the lock (or to see it let go), and how
// often. Long enough for a holder that is still starting, or slow under a crowd of connections.
inline constexpr std::int64_t reachWaitMs = 30000;
inline constexpr int lockRetryMs = 100;

struct StartChoice {
  // serve: this start holds the lock and runs its own server; delegate: a window on the
  // running launcher; unreachable: the holder never answered within the wait.
  enum class Kind { serve, delegate, unreachable };
  Kind kind = Kind::unreachable;
  std::string address;         // delegate: the running launcher's start address
  std::shared_ptr<void> lock;  // serve: the lock
};

// Takes the lock when it is free. When it is held: delegates to the launcher the address file
// names once it proves itself; else looks again until the lock comes free (then serves with it)
// or the wait runs out (unreachable). A lock that cannot be had at all is a failure.
Result<StartChoice> chooseStart(const StartChoiceOs& os);

}  // namespace zarvel
