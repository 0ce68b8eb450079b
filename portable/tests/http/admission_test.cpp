/*
 * Checks the decisions by which a server limits its connections: whether the counts are over a
 * cap, which waiting connection to displace, whether buffers exceed their budget, when a refusal
 * is due and how long to pause after a failed accept. The functions get their counts and times as
 * arguments, so the tests use made-up instants and never sleep. Most of the cases sit at a limit
 * and one step to either side of it.
 */
#include "http/admission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvel::admission {
namespace {

using namespace std::chrono_literals;

TEST(Admission, IsOverACapOnceTheNewcomerIsCountedIn) {
  struct Case {
    const char* name;
    Limits limits;
    Counts counts;
    bool over;
  };
  // Each of the two limits sets the other cap to 100, so one cap alone decides a case.
  const Limits waitingTwo{2, 100, 0ms};
  const Limits socketsFive{100, 5, 0ms};  // the listener, the newcomer and three sessions
  // For the sockets, sessions plus the newcomer may reach the cap less two. With a cap of 5 that
  // is 3: two sessions and a newcomer fit, three and a newcomer do not, and neither do four
  // sessions alone.
  const Case cases[] = {
      {"below the waiting cap", waitingTwo, {1, 1, true}, false},
      {"a newcomer at exactly the waiting cap", waitingTwo, {2, 2, true}, true},
      {"at the waiting cap with no newcomer", waitingTwo, {2, 2, false}, false},
      {"past the waiting cap", waitingTwo, {3, 3, false}, true},
      {"a newcomer with the sessions one short of the sockets", socketsFive, {0, 2, true}, false},
      {"a newcomer at exactly the sockets cap", socketsFive, {0, 3, true}, true},
      {"sessions in handlers count toward the sockets", socketsFive, {0, 4, false}, true},
      {"a waiting cap of none counts as one", {0, 100, 0ms}, {0, 0, true}, false},
      {"a sockets cap below three counts as three", {100, 1, 0ms}, {0, 0, true}, false},
      {"and leaves one session", {100, 1, 0ms}, {0, 1, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overCap(c.limits, c.counts), c.over);
  }
}

struct Waiter {
  std::string name;
  Clock::duration waited;
  bool inputArrived = false;
};

TEST(Admission, DisplacesTheLongestWaiterPastTheGraceWhoseBytesHaveNotArrived) {
  // A fixed instant an hour past the clock's epoch, so that now - waited stays after the epoch and
  // the results do not depend on when the test runs.
  const Clock::time_point now = Clock::time_point{} + 1h;
  const std::chrono::milliseconds grace = 2000ms;
  struct Case {
    const char* name;
    std::vector<Waiter> waiters;  // the longest first
    std::string chosen;           // empty for none
    Clock::duration lookAgainIn;  // when none is chosen
  };
  // With displacementLooks at 64, this is 64 waiters that cannot be chosen. A silent one added
  // behind them is the 65th and out of reach; in withinTheLooks one of the crowd is dropped first,
  // which makes the silent one the 64th.
  const std::vector<Waiter> crowdWithBytes(displacementLooks, Waiter{"arrived", 5s, true});
  std::vector<Waiter> pastTheLooks = crowdWithBytes;
  pastTheLooks.push_back({"silent", 5s});
  std::vector<Waiter> withinTheLooks(crowdWithBytes.begin(), crowdWithBytes.end() - 1);
  withinTheLooks.push_back({"silent", 5s});
  // A first waiter still within the grace sets the next look to the moment its grace ends: 2000 -
  // 1500 = 500 ms. Once a waiter with arrived bytes has been passed over, the next look is a whole
  // grace away, even if the one behind it has only 1 s left.
  const std::vector<Case> cases = {
      {"none waiting", {}, "", 0s},
      {"the longest, past the grace", {{"first", 3s}, {"second", 2500ms}}, "first", 0s},
      {"at exactly the grace", {{"first", 2s}}, "first", 0s},
      {"within the grace: looked at again when it passes", {{"first", 1500ms}}, "", 500ms},
      {"never one whose bytes have arrived", {{"first", 3s, true}, {"second", 3s}}, "second", 0s},
      {"nor one within the grace behind it", {{"first", 3s, true}, {"second", 1s}}, "", 2s},
      {"only bytes arrived: a grace from now", {{"first", 3s, true}}, "", 2s},
      {"the sixty-fourth looked at", withinTheLooks, "silent", 0s},
      {"no more than sixty-four looked at", pastTheLooks, "", 2s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const auto choice = chooseDisplaced(
        c.waiters, [&](const Waiter& w) { return now - w.waited; },
        [&](const Waiter& w) {
          ++asked;
          return w.inputArrived;
        },
        grace, now);
    EXPECT_EQ(choice.chosen ? choice.chosen->name : "", c.chosen);
    // With nobody waiting there is nothing to look at again, so the time is left unchecked.
    if (!choice.chosen && !c.waiters.empty()) {
      EXPECT_EQ(choice.lookAgainAt, now + c.lookAgainIn);
    }
    // Bounds the number of times the input is asked about, however long the queue is.
    EXPECT_LE(asked, displacementLooks);
  }
}

TEST(Admission, TheBufferBudgetIsAHardBound) {
  EXPECT_FALSE(overBudget(0, 0));
  EXPECT_FALSE(overBudget(1024, 1024));
  EXPECT_TRUE(overBudget(1025, 1024));
  // A negative amount in use is under any budget, even one of zero.
  EXPECT_FALSE(overBudget(-1, 0));
}

// A refusal waits only while the I/O thread has other work ready, and not past its patience.
TEST(Admission, ARefusalWaitsOnlyWhileTheIoThreadIsBusy) {
  const Clock::time_point now = Clock::time_point{} + 1h;
  struct Case {
    const char* name;
    Clock::duration waited;
    bool otherWorkRan;
    bool due;
  };
  // The patience ends inclusively: 1 ms short of it a refusal still gives way to other work, at
  // the patience itself it is due regardless.
  const Case cases[] = {
      {"nothing else ready", 0s, false, true},
      {"other work ready", 0s, true, false},
      {"other work ready, just within the patience", refusalPatience - 1ms, true, false},
      {"other work ready, at the patience", refusalPatience, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalDue(now - c.waited, c.otherWorkRan, now), c.due);
  }
}

TEST(Admission, AcceptingPausesLongerAtEachFailureInARow) {
  std::vector<long> pauses;
  std::chrono::milliseconds pause{0};
  // Each result is fed back in as the last pause. Zero starts the row at 5 ms, each step doubles
  // it, and 640 goes to 1000 instead of 1280 and stays there.
  for (int i = 0; i < 10; ++i) pauses.push_back((pause = nextAcceptPause(pause)).count());
  EXPECT_EQ(pauses, (std::vector<long>{5, 10, 20, 40, 80, 160, 320, 640, 1000, 1000}));
}

}  // namespace
}  // namespace zarvel::admission
