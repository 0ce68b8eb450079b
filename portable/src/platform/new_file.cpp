// The handle bookkeeping of NewFile and FileLock, the same on every platform; each platform closes
// it.
#include "platform/platform.h"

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

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

FileLock::~FileLock() { release(); }

}  // namespace zarvel::platform
