// The handle bookkeeping of NewFile, the same on every platform; each platform closes it.
#include "platform.h"

namespace zarvel::platform {

NewFile::NewFile(NewFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this != &other) {
    (void)close();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

NewFile::~NewFile() { (void)close(); }

}  // namespace zarvel::platform
