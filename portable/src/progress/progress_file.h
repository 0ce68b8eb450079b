#pragma once
// The progress file as the program reads and writes it: the whole file through a size limit, a
// read that fails for a passing reason tried again, a write that replaces it whole.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

// What the progress file takes from the system; tests substitute each piece.
struct ProgressOs {
  // Atomic replace of the progress file (saveWith).
  std::function<Status(const std::string& path, std::string_view bytes)> save;
  // Whole-file read through a limit; failure().notFound tells a missing file, tooLarge one
  // over the limit (platform::readFile).
  std::function<Result<std::string>(const std::string& path, std::size_t limit)> readFile;
  // Sleeps between retries of a read that failed for a passing reason.
  std::function<void(int ms)> sleepMs;
};

// The longest progress a save may store; a longer body is refused. No progress file the
// launcher wrote is longer, so a longer one reads as "{}".
inline constexpr std::size_t progressBodyLimit = 16384;

// The stored progress; "{}" for a missing file or one that is not valid JSON; nullopt when it
// cannot be read. A read that fails for a passing reason (another process holds the file) is
// tried again for about a second.
std::optional<std::string> readProgress(const ProgressOs& os, const std::string& file);

}  // namespace zarvel
