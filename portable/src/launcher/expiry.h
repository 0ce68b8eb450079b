#pragma once
// The launcher's lifetime: `expiry` is the wall-clock second (since the Unix epoch) at which it
// stops. Request tasks move it through `renew` (by the allowances of routes/allowances.h); the
// watchdog reads it.
#include <atomic>
#include <cstdint>

namespace zarvel {

using Expiry = std::atomic<std::int64_t>;

// Sets the expiry `seconds` after `now`. It always overwrites, so it moves the end earlier as
// readily as later (the closing signal pulls a 30-minute allowance back to 25 s).
inline void renew(Expiry& expiry, std::int64_t now, std::int64_t seconds) {
  expiry.store(now + seconds);
}

}  // namespace zarvel
