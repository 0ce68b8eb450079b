#pragma once
// How far each event moves the launcher's end, in seconds.
#include <cstdint>

namespace zarvel {

// At start-up: the time the page has to show up, counted from the start of the browser.
inline constexpr std::int64_t startAllowanceSeconds = 180;
// A load of the start page or a ping: the page is alive (it pings every 15 s).
inline constexpr std::int64_t pageAllowanceSeconds = 1800;
// The page's closing signal: a reload within this time keeps the launcher.
inline constexpr std::int64_t closingAllowanceSeconds = 25;

}  // namespace zarvel
