#pragma once
// The saving page's pings and close signals in the order the page sent them. A ping already on
// its way as the page closes may arrive after the close signal, and would give the launcher back
// the life the close took. The page numbers its pings and close signals in one count.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace zarvel {

class SignalOrder {
 public:
  // Page `page` sent its close signal as its signal number `signal`.
  void closed(std::string_view page, std::uint64_t signal);
  // True for a ping that page `page` sent before its latest close signal.
  bool sentBeforeClose(std::string_view page, std::uint64_t signal) const;

 private:
  mutable std::mutex m_;
  // Only the saving page's signals move the launcher's end, and one page saves at a time.
  std::string page_;
  std::uint64_t closedAt_ = 0;
};

}  // namespace zarvel
