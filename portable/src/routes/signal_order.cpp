/*
 * Keeps one page and its highest close number under one mutex: after close 7, ping 6 counts as
 * earlier and ping 8 does not.
 */
#include "routes/signal_order.h"

#include <algorithm>

namespace zarvel {

void SignalOrder::closed(std::string_view page, std::uint64_t signal) {
  const std::lock_guard lock(m_);
  if (page_ != page) {
    page_ = page;
    closedAt_ = signal;
  } else {
    closedAt_ = std::max(closedAt_, signal);
  }
}

bool SignalOrder::sentBeforeClose(std::string_view page, std::uint64_t signal) const {
  const std::lock_guard lock(m_);
  return page_ == page && signal < closedAt_;
}

}  // namespace zarvel
