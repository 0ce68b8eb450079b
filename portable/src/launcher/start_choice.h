#pragma once
// One launcher per progress file. A launcher holds a lock file beside the progress file for
// its whole life and puts its start address in a file beside it; a start that finds the lock
// held by a launcher that answers opens a window on that one instead of serving the file twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "launcher/start_address.h"

namespace zarvel {

// One try of the lock.
struct LockTry {
  enum class Outcome { held, busy, unavailable };
  Outcome outcome = Outcome::unavailable;
  std::shared_ptr<void> holder;  // held: the lock stays held while this lives
};

// What choosing a start needs from the system; tests substitute each piece.
struct StartChoiceOs {
  // Makes the progress folder if need be and tries the lock without waiting.
  std::function<LockTry()> tryLock;
  // The address file's text; nullopt when it is missing or cannot be read.
  std::function<std::optional<std::string>()> readAddress;
  // True when a launcher answers a ping at the address within a couple of seconds.
  std::function<bool(const StartAddress& address)> answersPing;
  std::function<void(int ms)> sleepMs;
  std::function<std::int64_t()> steadyMs;  // a monotonic clock in milliseconds
};

// How long a start keeps looking for a holder that answers or lets go, and how often.
inline constexpr std::int64_t lockWaitMs = 5000;
inline constexpr int lockRetryMs = 100;

struct StartChoice {
  // serve: this start runs its own server; delegate: a window on the running launcher.
  enum class Kind { serve, delegate };
  Kind kind = Kind::serve;
  std::string address;          // delegate: the running launcher's start address
  std::shared_ptr<void> lock;   // serve: the lock, or null when it could not be had
  bool publishAddress = false;  // serve: write the address file for the next start
};

// Takes the lock when it is free. When it is held: delegates to the address in the file once
// it parses and answers; else looks again until the lock comes free (then serves with it) or
// the wait runs out (a holder that hangs: serves without it, replacing the address). When the
// lock cannot be had at all (a read-only place), serves as a lone launcher would.
StartChoice chooseStart(const StartChoiceOs& os);

}  // namespace zarvel
