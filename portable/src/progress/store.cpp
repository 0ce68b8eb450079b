/*
 * Serialises reads and saves of the progress file under one lock, and decides which page may save.
 */
#include "progress/store.h"

namespace zarvel {

ProgressStore::ProgressStore(std::string file, ProgressOs os)
    : file_(std::move(file)), os_(std::move(os)) {}

void ProgressStore::read(std::optional<std::string_view> pageId,
                         const std::function<void(std::optional<std::string> text)>& answer) {
  std::lock_guard lock(mu_);
  std::optional<std::string> text = readProgress(os_, file_);
  // A failed read claims nothing, so the previous saving page keeps its right to save.
  if (text && pageId) {
    std::lock_guard claim(pageMu_);
    savingPage_ = *pageId;
  }
  // The callback must not call read or save: the lock is not recursive.
  answer(std::move(text));
}

SaveOutcome ProgressStore::save(std::optional<std::string_view> pageId,
                                std::optional<std::uint64_t> sequence, std::string_view body) {
  std::lock_guard lock(mu_);
  if (pageId && !accepts(*pageId)) return SaveOutcome::refused;
  if (pageId && sequence) {
    if (sequencePage_ != *pageId) {
      sequencePage_ = *pageId;
      lastSequence_ = 0;
    }
    // After number 5 is written, a late 4 or a repeated 5 stops here.
    if (*sequence <= lastSequence_) return SaveOutcome::written;
  }
  if (!os_.save(file_, body).ok()) return SaveOutcome::failed;
  // Recorded only after a successful write, so a failed save can be retried with the same number.
  if (pageId && sequence) lastSequence_ = *sequence;
  return SaveOutcome::written;
}

bool ProgressStore::isSavingPage(std::string_view pageId) const {
  std::lock_guard lock(pageMu_);
  return accepts(pageId);
}

bool ProgressStore::lockIsFree() const {
  if (!mu_.try_lock()) return false;
  mu_.unlock();
  return true;
}

}  // namespace zarvel
