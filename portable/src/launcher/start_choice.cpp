#include "launcher/start_choice.h"

namespace zarvel {

StartChoice chooseStart(const StartChoiceOs& os) {
  const std::int64_t start = os.steadyMs();
  for (;;) {
    LockTry lock = os.tryLock();
    if (lock.outcome == LockTry::Outcome::held)
      return {StartChoice::Kind::serve, "", std::move(lock.holder), true};
    if (lock.outcome == LockTry::Outcome::unavailable)
      return {StartChoice::Kind::serve, "", nullptr, false};
    // Never trusted blindly: the file may be left from a killed launcher, or name a port that
    // someone else has taken since.
    if (const std::optional<std::string> text = os.readAddress()) {
      if (const std::optional<StartAddress> address = parseStartAddress(*text);
          address && os.answersPing(*address))
        return {StartChoice::Kind::delegate, *text, nullptr, false};
    }
    if (os.steadyMs() - start >= lockWaitMs) return {StartChoice::Kind::serve, "", nullptr, true};
    os.sleepMs(lockRetryMs);
  }
}

}  // namespace zarvel
