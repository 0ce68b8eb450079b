#include "launcher/start_choice.h"

#include <gtest/gtest.h>

#include <deque>

namespace zarvel {
namespace {

const std::string address =
    "http://127.0.0.1:49152/000102030405060708090a0b0c0d0e0f1011121314151617/";

// A system whose lock gives the scripted outcomes in turn (the last one repeats), whose address
// file holds the scripted texts in turn, and whose clock moves only by sleeping and pinging.
struct FakeSystem {
  std::deque<LockTry::Outcome> locks;
  std::deque<std::optional<std::string>> files;
  std::function<bool(const StartAddress&)> answers = [](const StartAddress&) { return true; };
  std::int64_t pingMs = 0;  // what a ping costs on the clock
  std::int64_t now = 0;
  int tries = 0;
  std::vector<StartAddress> pinged;

  template <class T>
  static T next(std::deque<T>& q) {
    T v = q.front();
    if (q.size() > 1) q.pop_front();
    return v;
  }

  StartChoice choose() {
    StartChoiceOs os;
    os.tryLock = [this] {
      ++tries;
      const LockTry::Outcome o = next(locks);
      return LockTry{o, o == LockTry::Outcome::held ? std::make_shared<int>(1) : nullptr};
    };
    os.readAddress = [this] { return files.empty() ? std::nullopt : next(files); };
    os.answersPing = [this](const StartAddress& a) {
      pinged.push_back(a);
      now += pingMs;
      return answers(a);
    };
    os.sleepMs = [this](int ms) { now += ms; };
    os.steadyMs = [this] { return now; };
    return chooseStart(os);
  }
};

using O = LockTry::Outcome;

TEST(StartChoice, AFreeLockIsTakenAndTheAddressPublished) {
  FakeSystem s;
  s.locks = {O::held};
  s.files = {address};
  const StartChoice c = s.choose();
  EXPECT_EQ(c.kind, StartChoice::Kind::serve);
  EXPECT_TRUE(c.lock);
  EXPECT_TRUE(c.publishAddress);
  EXPECT_TRUE(s.pinged.empty());
  EXPECT_EQ(s.now, 0);
}

TEST(StartChoice, NoLockAtAllServesAsALoneLauncher) {
  FakeSystem s;
  s.locks = {O::unavailable};
  const StartChoice c = s.choose();
  EXPECT_EQ(c.kind, StartChoice::Kind::serve);
  EXPECT_FALSE(c.lock);
  EXPECT_FALSE(c.publishAddress);
}

TEST(StartChoice, AHolderThatAnswersGetsTheWindow) {
  FakeSystem s;
  s.locks = {O::busy};
  s.files = {address};
  const StartChoice c = s.choose();
  EXPECT_EQ(c.kind, StartChoice::Kind::delegate);
  EXPECT_EQ(c.address, address);
  EXPECT_FALSE(c.lock);
  ASSERT_EQ(s.pinged.size(), 1u);
  EXPECT_EQ(s.pinged[0].port, 49152);
}

// The holder is still starting (no file yet) or ending (no answer): the start looks again.
TEST(StartChoice, LooksAgainUntilTheHolderAnswersOrLetsGo) {
  {
    SCOPED_TRACE("the file appears");
    FakeSystem s;
    s.locks = {O::busy};
    s.files = {std::nullopt, std::nullopt, address};
    const StartChoice c = s.choose();
    EXPECT_EQ(c.kind, StartChoice::Kind::delegate);
    EXPECT_EQ(s.tries, 3);
    EXPECT_EQ(s.now, 2 * lockRetryMs);
  }
  {
    SCOPED_TRACE("the holder ends and lets go");
    FakeSystem s;
    s.locks = {O::busy, O::busy, O::held};
    s.files = {address};
    s.answers = [](const StartAddress&) { return false; };
    const StartChoice c = s.choose();
    EXPECT_EQ(c.kind, StartChoice::Kind::serve);
    EXPECT_TRUE(c.lock);
    EXPECT_TRUE(c.publishAddress);
    EXPECT_EQ(s.pinged.size(), 2u);
  }
}

TEST(StartChoice, AnAddressThatIsNotAStartAddressIsNeverAsked) {
  for (const std::string& text :
       {std::string("http://10.0.0.7:80/000102030405060708090a0b0c0d0e0f1011121314151617/"),
        std::string("http://localhost:49152/000102030405060708090a0b0c0d0e0f1011121314151617/"),
        address + "\n", std::string("")}) {
    SCOPED_TRACE(text);
    FakeSystem s;
    s.locks = {O::busy, O::held};
    s.files = {text};
    EXPECT_EQ(s.choose().kind, StartChoice::Kind::serve);
    EXPECT_TRUE(s.pinged.empty());
  }
}

// A holder that keeps the lock and never answers (a hung process): after the wait the start
// serves without the lock and replaces the address.
TEST(StartChoice, AHungHolderIsReplacedAfterTheWait) {
  for (const std::int64_t pingMs : {std::int64_t{0}, std::int64_t{2000}}) {
    SCOPED_TRACE(pingMs);
    FakeSystem s;
    s.locks = {O::busy};
    s.files = {address};
    s.answers = [](const StartAddress&) { return false; };
    s.pingMs = pingMs;
    const StartChoice c = s.choose();
    EXPECT_EQ(c.kind, StartChoice::Kind::serve);
    EXPECT_FALSE(c.lock);
    EXPECT_TRUE(c.publishAddress);
    EXPECT_GE(s.now, lockWaitMs);
    EXPECT_LT(s.now, lockWaitMs + pingMs + lockRetryMs + 1);
  }
}

}  // namespace
}  // namespace zarvel
