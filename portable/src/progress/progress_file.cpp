/*
 * Reads the progress file with retries, separating content that counts as empty progress from a
 * file that cannot be read now.
 */
#include "progress/progress_file.h"

#include "text/json_validity.h"

namespace zarvel {
namespace {

constexpr int readAttempts = 10;
constexpr int readRetryMs = 100;

}  // namespace

std::optional<std::string> readProgress(const ProgressOs& os, const std::string& file) {
  for (int attempt = 1;; ++attempt) {
    Result<std::string> read = os.readFile(file, progressBodyLimit);
    if (read.ok()) return isValidJson(*read) ? std::move(*read) : std::string("{}");
    if (read.failure().notFound || read.failure().tooLarge) return "{}";
    // The tenth failure returns without sleeping, so the waits total 900 ms.
    if (attempt == readAttempts) return std::nullopt;
    if (os.sleepMs) os.sleepMs(readRetryMs);
  }
}

}  // namespace zarvel
