#include <unistd.h>
#include <cerrno>

#include "platform/platform.h"

namespace zarvel::platform {
namespace {

void writeLine(int fd, const std::string& text) {
  std::string line = text + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

// No desktop dialog toolkit is assumed on POSIX systems: the message goes to standard error.
void showMessage(const std::string& text) { writeLine(STDERR_FILENO, text); }
void showRightToLeftMessage(const std::string& text) { writeLine(STDERR_FILENO, text); }

void announce(const std::string& address) { writeLine(STDOUT_FILENO, address); }

}  // namespace zarvel::platform
