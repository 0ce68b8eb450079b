#pragma once
// The progress store: the progress file and the saving page, behind one lock.
//
// The saving page is the one page of this launcher whose saves reach the file. Each page load
// sends its own id; the newest page that reads the progress becomes the saving page, so an older
// window left open cannot overwrite what the newer one saved. Within a page load, each save may
// carry a sequence number, so that an older save that arrives late never replaces a newer one.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "progress/progress_file.h"

namespace zarvel {

enum class SaveOutcome {
  written,  // also a numbered save no newer than the last written of its page, which is skipped
  refused,  // the page is not the saving page
  failed,   // the file could not be written
};

class ProgressStore {
 public:
  ProgressStore(std::string file, ProgressOs os);

  // Reads the progress ("{}" for a missing file or one that is not valid JSON) and passes it to
  // `answer`, or nullopt when it cannot be read now. After a good read, `pageId` (when given)
  // becomes the saving page. `answer` runs with the lock still held: the caller sends its reply
  // from there, so no save lands between the read the page restores from, the claim and the
  // reply. A callback rather than a guard handed out keeps the lock's extent within this class.
  void read(std::optional<std::string_view> pageId,
            const std::function<void(std::optional<std::string> text)>& answer);

  // Writes `body` when `pageId` is the saving page's, or no page has claimed yet, or when there
  // is no id. The lock is held for the write alone.
  SaveOutcome save(std::optional<std::string_view> pageId, std::optional<std::uint64_t> sequence,
                   std::string_view body);

  // True when `pageId` is the saving page's, or no page has claimed yet. Takes only the saving
  // page's own lock: a ping waits for no read or write of the file.
  bool isSavingPage(std::string_view pageId) const;

  // For tests, from a thread that does not hold it: whether the lock is free at this moment.
  bool lockIsFree() const;

 private:
  bool accepts(std::string_view id) const { return savingPage_.empty() || savingPage_ == id; }

  const std::string file_;
  const ProgressOs os_;
  mutable std::mutex mu_;  // guards the file and every member below
  // Nested inside `mu_`: a claim takes both, so `savingPage_` may be read under either.
  mutable std::mutex pageMu_;
  std::string savingPage_;  // empty until the first claim
  // The page whose numbered save was written last, and that save's number.
  std::string sequencePage_;
  std::uint64_t lastSequence_ = 0;
};

}  // namespace zarvel
