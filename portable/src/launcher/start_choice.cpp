#include "launcher/start_choice.h"

namespace zarvel {

Result<StartChoice> chooseStart(const StartChoiceOs& os) {
  const std::int64_t start = os.steadyMs();
  for (;;) {
    LockTry lock = os.tryLock();
    if (lock.outcome == LockTry::Outcome::held)
      return StartChoice{StartChoice::Kind::serve, "", std::move(lock.holder)};
    if (lock.outcome == LockTry::Outcome::unavailable) return lock.failure;
    // Never trusted without the proof: the file may be left from a killed launcher, and its
    // port taken by someone else since.
    if (const std::optional<std::string> text = os.readAddress()) {
      if (const std::optional<PublishedLauncher> launcher = parseAddressFile(*text);
          launcher && os.proves(*launcher))
        return StartChoice{StartChoice::Kind::delegate, launcher->address, nullptr};
    }
    if (os.steadyMs() - start >= reachWaitMs)
      return StartChoice{StartChoice::Kind::unreachable, "", nullptr};
    os.sleepMs(lockRetryMs);
  }
}

}  // namespace zarvel
