/*
 * Keeps one claimed page id and makes writes depend on it, with a single mutex around both.
 */
#include "launcher/saving_page.h"

#include <algorithm>

namespace zarvel {

bool isWellFormedPageId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

void SavingPage::claim(std::string_view id) {
  std::lock_guard lock(mu_);
  id_ = id;
}

bool SavingPage::accepts(std::string_view id) const {
  std::lock_guard lock(mu_);
  return acceptsLocked(id);
}

std::optional<Status> SavingPage::writeIfAccepted(std::optional<std::string_view> id,
                                                  const std::function<Status()>& write) {
  // Held until write() returns, so a claim from another page waits and cannot fall between the
  // check and the write. Without an id nothing is checked and the write runs.
  std::lock_guard lock(mu_);
  if (id && !acceptsLocked(*id)) return std::nullopt;
  return write();
}

}  // namespace zarvel
