/*
 * Starts a detached thread with a chosen stack size. The body reaches it as a raw pointer to a
 * heap object, which startThread owns until the thread is created and runBody frees after the
 * call.
 */
#include <pthread.h>

#include <memory>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"

namespace zarvel::platform {
namespace {

void* runBody(void* body) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  (*owned)();
  return nullptr;
}

}  // namespace

Status startThread(std::function<void()> body, std::size_t stackBytes) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  pthread_attr_t attributes;
  if (int err = pthread_attr_init(&attributes); err != 0) return systemFailure("thread", err);
  // The pthread calls return their error instead of setting errno; the first one is kept in err
  // and skips the later steps.
  int err = pthread_attr_setstacksize(&attributes, stackBytes);
  if (err == 0) err = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  // Passed with get(), so that a failed creation still leaves the body to be freed here.
  if (err == 0) err = pthread_create(&thread, &attributes, runBody, owned.get());
  pthread_attr_destroy(&attributes);
  if (err != 0) return systemFailure("start a thread", err);
  owned.release();  // the thread owns it now
  return Status::success();
}

}  // namespace zarvel::platform
