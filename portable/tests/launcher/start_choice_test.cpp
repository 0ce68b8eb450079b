#include "launcher/start_choice.h"

#include <gtest/gtest.h>

#include <deque>

namespace zarvel {
namespace {

const std::string address =
    "http://127.0.0.1:49152/000102030405060708090a0b0c0d0e0f1011121314151617/";
const std::string key = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";
const std::string addressFile = address + "\n" + key + "\n";

using O = LockTry::Outcome;
using K = StartChoice::Kind;

// What answers at the address the file names.
enum class Holder {
  proves,    // the launcher that wrote the file
  impostor,  // something else on its port: answers, without the proof
  stale,     // nothing there any more (a killed launcher)
  slow,      // accepts and never answers: each try costs the whole ping limit
};

// A system whose lock gives the scripted outcomes in turn (the last one repeats), whose address
// file holds the scripted texts in turn, and whose clock moves only by sleeping and pinging.
struct FakeSystem {
  std::deque<O> locks;
  std::deque<std::optional<std::string>> files;
  Holder holder = Holder::proves;
  std::int64_t now = 0;
  int tries = 0;
  std::vector<PublishedLauncher> asked;

  template <class T>
  static T next(std::deque<T>& q) {
    T v = q.front();
    if (q.size() > 1) q.pop_front();
    return v;
  }

  Result<StartChoice> choose() {
    StartChoiceOs os;
    os.tryLock = [this] {
      ++tries;
      const O o = next(locks);
      if (o == O::unavailable)
        return LockTry{o, nullptr, Failure{"cannot open the lock file /p/launcher.lock: denied"}};
      return LockTry{o, o == O::held ? std::make_shared<int>(1) : nullptr, {}};
    };
    os.readAddress = [this] { return files.empty() ? std::nullopt : next(files); };
    os.proves = [this](const PublishedLauncher& l) {
      asked.push_back(l);
      if (holder == Holder::slow) now += 2000;
      return holder == Holder::proves;
    };
    os.sleepMs = [this](int ms) { now += ms; };
    os.steadyMs = [this] { return now; };
    return chooseStart(os);
  }
};

// Every start: it serves only with the lock, delegates only to a launcher that proved its key,
// and gives up only once the wait has run out.
TEST(StartChoice, OnlyTheLockHolderServes) {
  const std::optional<std::string> missing;
  struct Case {
    const char* name;
    std::deque<O> locks;
    std::deque<std::optional<std::string>> files;
    Holder holder;
    std::optional<K> kind;  // nullopt: a failure
    int asked;              // pings sent; -1: one per try
  };
  const Case cases[] = {
      {"a free lock is taken, the file not read",
       {O::held},
       {addressFile},
       Holder::proves,
       K::serve,
       0},
      {"a lock that cannot be had is a failure",
       {O::unavailable},
       {addressFile},
       Holder::proves,
       std::nullopt,
       0},
      {"the holder proves itself", {O::busy}, {addressFile}, Holder::proves, K::delegate, 1},
      {"the holder's file appears",
       {O::busy},
       {missing, "garbled", addressFile},
       Holder::proves,
       K::delegate,
       1},
      {"the holder ends and lets go",
       {O::busy, O::busy, O::held},
       {addressFile},
       Holder::impostor,
       K::serve,
       2},
      {"no file within the wait", {O::busy}, {missing}, Holder::proves, K::unreachable, 0},
      {"a garbled file within the wait",
       {O::busy},
       {"http://127.0.0.1:49152/\n" + key},
       Holder::proves,
       K::unreachable,
       0},
      {"an address without its key", {O::busy}, {address}, Holder::proves, K::unreachable, 0},
      {"a stale address", {O::busy}, {addressFile}, Holder::stale, K::unreachable, -1},
      {"an impostor on the address",
       {O::busy},
       {addressFile},
       Holder::impostor,
       K::unreachable,
       -1},
      {"a holder that never answers", {O::busy}, {addressFile}, Holder::slow, K::unreachable, -1},
      {"a lock that becomes unavailable",
       {O::busy, O::unavailable},
       {missing},
       Holder::proves,
       std::nullopt,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem s;
    s.locks = c.locks;
    s.files = c.files;
    s.holder = c.holder;
    const Result<StartChoice> chosen = s.choose();
    if (!c.kind) {
      ASSERT_FALSE(chosen.ok());
      EXPECT_EQ(chosen.failure().description, "cannot open the lock file /p/launcher.lock: denied");
      continue;
    }
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen->kind, *c.kind);
    EXPECT_EQ(chosen->lock != nullptr, *c.kind == K::serve);
    EXPECT_EQ(chosen->address, *c.kind == K::delegate ? address : "");
    if (*c.kind == K::unreachable) {
      EXPECT_GE(s.now, reachWaitMs);
      EXPECT_LT(s.now, reachWaitMs + 2000 + lockRetryMs + 1);
    }
    EXPECT_EQ(static_cast<int>(s.asked.size()), c.asked < 0 ? s.tries : c.asked);
    for (const PublishedLauncher& l : s.asked) {
      EXPECT_EQ(l.where.port, 49152);
      EXPECT_EQ(l.address, address);
    }
  }
}

}  // namespace
}  // namespace zarvel
