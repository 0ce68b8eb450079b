#pragma once
// The saving page: the one page of this launcher whose saves reach the progress file. Each page
// load sends its own id; the newest page that reads the progress becomes the saving page, so an
// older window left open cannot overwrite what the newer one saved. Within a page load, each save
// may carry a sequence number, so that an older save that arrives late never replaces a newer one.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

// The request header that carries a page's id.
inline constexpr std::string_view pageIdHeader = "X-Zarvel-Page";
// The request header that numbers a page load's saves, increasing with each save.
inline constexpr std::string_view saveSequenceHeader = "X-Zarvel-Save";

// 1 to 64 lower-case hex digits.
bool isWellFormedPageId(std::string_view id);
inline constexpr std::size_t pageIdLimit = 64;

// A save's sequence number: decimal, 1 to 2^53 - 1 (the page's largest exact integer), without
// leading zeros; nullopt for anything else.
std::optional<std::uint64_t> parseSaveSequence(std::string_view text);

class SavingPage {
 public:
  // Makes `id` the saving page. Waits for a save under way to finish.
  void claim(std::string_view id);

  // True when `id` is the saving page's, or no page has claimed yet.
  bool accepts(std::string_view id) const;

  // Runs `write` when `id` is accepted (always when there is no id), with claims held off until
  // it returns, so no claim slips in between the check and the write. A save of a page that
  // carries a sequence number no greater than the last one written for that page is not
  // written, and counts as done. nullopt: refused.
  std::optional<Status> writeIfAccepted(std::optional<std::string_view> id,
                                        std::optional<std::uint64_t> sequence,
                                        const std::function<Status()>& write);

 private:
  bool acceptsLocked(std::string_view id) const { return id_.empty() || id_ == id; }

  mutable std::mutex mu_;
  std::string id_;  // empty until the first claim
  // The page whose numbered save was written last, and that save's number.
  std::string sequencePage_;
  std::uint64_t lastSequence_ = 0;
};

}  // namespace zarvel
