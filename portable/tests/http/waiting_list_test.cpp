#include "http/waiting_list.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarvel {
namespace {

using namespace std::chrono_literals;
using Clock = WaitingList::Clock;

// A connection as the list sees it: displaced, it leaves the list and gives its bytes back, in
// that order, as a session's close does.
struct Waiter final : WaitingList::Waiter {
  Waiter(std::string n, WaitingList& l, std::vector<std::string>& log)
      : name(std::move(n)), list(l), displaced(log) {}
  bool inputWaiting() const override { return input; }
  void displace() override {
    displaced.push_back(name);
    list.remove(*this);
    list.charge(-bytes);
    bytes = 0;
  }
  void charge(std::ptrdiff_t n) {
    bytes += n;
    list.charge(n);
  }

  std::string name;
  WaitingList& list;
  std::vector<std::string>& displaced;
  std::ptrdiff_t bytes = 0;
  bool input = false;
};

// The list over waiters named by letter, each made at its first mention.
struct Fixture {
  explicit Fixture(std::size_t budget, std::chrono::milliseconds grace = 0ms)
      : list(ioc, budget, grace, [this] { ++graceEnded; }) {}
  Waiter& operator[](const std::string& name) {
    auto [at, made] = waiters.try_emplace(name);
    if (made) at->second = std::make_unique<Waiter>(name, list, displaced);
    return *at->second;
  }
  std::string displaceable(Clock::time_point now) {
    const WaitingList::Waiter* w = list.displaceable(now);
    return w ? static_cast<const Waiter*>(w)->name : "none";
  }

  boost::asio::io_context ioc;
  WaitingList list;
  std::map<std::string, std::unique_ptr<Waiter>> waiters;
  std::vector<std::string> displaced;
  int graceEnded = 0;
};

// The bytes of every request count, those no longer waiting too (a request waiting for its
// handler); past the budget the longest waiters go, as many as it takes, and each gives its
// bytes back.
TEST(WaitingList, OverItsBudgetDisplacesTheLongestWaitersUntilTheBytesAreWithin) {
  struct Step {
    char op;  // 'a' add, 'r' remove, 'c' charge
    std::string waiter;
    std::ptrdiff_t bytes = 0;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> displaced;
    std::size_t waitingAfter;
  };
  for (const Case& c : {
           Case{"within the budget",
                {{'a', "a"}, {'a', "b"}, {'c', "a", 60}, {'c', "b", 40}},
                {},
                2},
           Case{"a byte over: the longest goes",
                {{'a', "a"}, {'a', "b"}, {'c', "a", 60}, {'c', "b", 41}},
                {"a"},
                1},
           Case{"as many as it takes",
                {{'a', "a"},
                 {'a', "b"},
                 {'a', "c"},
                 {'a', "d"},
                 {'c', "a", 10},
                 {'c', "b", 10},
                 {'c', "c", 10},
                 {'c', "d", 95}},
                {"a", "b", "c"},
                1},
           Case{"the longest goes also when another grew",
                {{'a', "a"}, {'a', "b"}, {'c', "a", 10}, {'c', "b", 95}},
                {"a"},
                1},
           Case{"bytes given back count",
                {{'a', "a"}, {'a', "b"}, {'c', "a", 90}, {'c', "a", -50}, {'c', "b", 60}},
                {},
                2},
           Case{"the bytes of one no longer waiting still count",
                {{'a', "a"}, {'a', "b"}, {'c', "a", 50}, {'r', "a"}, {'c', "b", 60}},
                {"b"},
                0},
           Case{"bytes past the budget that no waiter holds: every waiter goes, then it stops",
                {{'a', "a"}, {'r', "a"}, {'c', "a", 150}, {'a', "b"}, {'c', "a", 1}},
                {"b"},
                0},
           Case{"a waiter added again keeps its place",
                {{'a', "a"}, {'a', "b"}, {'a', "a"}, {'c', "b", 101}},
                {"a", "b"},
                0},
           Case{"one removed and added again goes last",
                {{'a', "a"}, {'a', "b"}, {'r', "a"}, {'a', "a"}, {'c', "b", 101}},
                {"b"},
                1},
           Case{"a removal of one not waiting changes nothing",
                {{'a', "a"}, {'r', "b"}, {'r', "b"}},
                {},
                1},
       }) {
    SCOPED_TRACE(c.what);
    Fixture f(100);
    const Clock::time_point now = Clock::now();
    for (const Step& step : c.steps) {
      Waiter& w = f[step.waiter];
      if (step.op == 'a') f.list.add(w, now);
      if (step.op == 'r') f.list.remove(w);
      if (step.op == 'c') w.charge(step.bytes);
    }
    EXPECT_EQ(f.displaced, c.displaced);
    EXPECT_EQ(f.list.size(), c.waitingAfter);
  }
}

// Which waiter a cap displaces is the admission rule's; here, the times the list keeps for it:
// a waiter's wait counts from when it was added, not from a later add while it waits, and
// afresh once it was removed.
TEST(WaitingList, AWaitCountsFromItsAdd) {
  const Clock::time_point t0 = Clock::now();
  Fixture f(100, 1000ms);
  f.list.add(f["a"], t0);
  f.list.add(f["b"], t0 + 10ms);
  f.list.add(f["a"], t0 + 500ms);
  EXPECT_EQ(f.displaceable(t0 + 1000ms), "a");
  f["a"].input = true;  // its bytes have arrived: it is passed over
  EXPECT_EQ(f.displaceable(t0 + 1010ms), "b");
  f["a"].input = false;
  f.list.remove(f["a"]);
  f.list.add(f["a"], t0 + 600ms);
  EXPECT_EQ(f.displaceable(t0 + 1010ms), "b");
  f.list.remove(f["b"]);
  EXPECT_EQ(f.displaceable(t0 + 1010ms), "none");
  EXPECT_EQ(f.displaceable(t0 + 1600ms), "a");
  EXPECT_TRUE(f.displaced.empty());  // choosing displaces nobody
  f.list.cancel();
}

// With none to displace, the list waits for the longest waiter's grace and says when it has
// passed: one wait at a time, another once it has passed; none for an empty list; none after
// cancel.
TEST(WaitingList, TellsWhenTheLongestWaitersGraceHasPassed) {
  Fixture f(100, 20ms);
  EXPECT_EQ(f.displaceable(Clock::now()), "none");
  f.ioc.run();
  EXPECT_EQ(f.graceEnded, 0);  // nobody waits

  f.list.add(f["a"], Clock::now());
  EXPECT_EQ(f.displaceable(Clock::now()), "none");
  EXPECT_EQ(f.displaceable(Clock::now()), "none");
  f.ioc.restart();
  f.ioc.run();  // returns once the one wait has passed
  EXPECT_EQ(f.graceEnded, 1);

  f["a"].input = true;  // past its grace, but its bytes have arrived
  EXPECT_EQ(f.displaceable(Clock::now()), "none");
  f.ioc.restart();
  f.ioc.run();
  EXPECT_EQ(f.graceEnded, 2);

  EXPECT_EQ(f.displaceable(Clock::now()), "none");
  f.list.cancel();
  f.ioc.restart();
  f.ioc.run();
  EXPECT_EQ(f.graceEnded, 2);
}

}  // namespace
}  // namespace zarvel
