#pragma once
// The launcher's lifetime: `expiry` is the wall-clock second (since the Unix epoch) at which it
// stops. Request tasks move it through `renew`; the watchdog reads it.
#include <atomic>
#include <cstdint>

namespace zarvel {

using Expiry = std::atomic<std::int64_t>;

// How far each event moves the expiry, in seconds. At start-up: the time the page has to show
// up, counted from the start of the browser.
inline constexpr std::int64_t startAllowanceSeconds = 180;
// A load of the start page or a ping: the page is alive (it pings every 15 s).
inline constexpr std::int64_t pageAllowanceSeconds = 1800;
// The page's closing signal: a reload within this time keeps the launcher.
inline constexpr std::int64_t closingAllowanceSeconds = 25;

// Sets the expiry `seconds` after `now`. It always overwrites, so it moves the end earlier as
// readily as later (the closing signal pulls a 30-minute allowance back to 25 s).
inline void renew(Expiry& expiry, std::int64_t now, std::int64_t seconds) {
  expiry.store(now + seconds);
}

}  // namespace zarvel
