#include "http/deadlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvel {
namespace {

using namespace std::chrono_literals;
using Clock = Deadlines::Clock;

struct Recorder final : Deadlines::Owner {
  Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), passed(log) {}
  void deadlinePassed() override {
    passed.push_back(name);
    at = Clock::now();
  }
  std::string name;
  std::vector<std::string>& passed;
  Clock::time_point at{};
};

// Each deadline is told once, in the order of time, never before it comes; a lifted or replaced
// one is not told, and one set earlier than the timer's wait moves it.
TEST(Deadlines, TellsEachOwnerOnceWhenItsDeadlinePasses) {
  boost::asio::io_context ioc;
  Deadlines deadlines(ioc);
  std::vector<std::string> passed;
  Recorder late("late", passed), early("early", passed), lifted("lifted", passed),
      moved("moved", passed);
  const Clock::time_point start = Clock::now();
  deadlines.set(late, start + 120ms);
  deadlines.set(lifted, start + 60ms);
  deadlines.set(early, start + 30ms);  // before the timer's wait
  deadlines.set(moved, start + 10ms);
  deadlines.set(moved, start + 90ms);
  deadlines.lift(lifted);
  ioc.run();  // returns once no deadline is left
  EXPECT_EQ(passed, (std::vector<std::string>{"early", "moved", "late"}));
  EXPECT_GE(early.at, start + 30ms);
  EXPECT_GE(moved.at, start + 90ms);
  EXPECT_GE(late.at, start + 120ms);
  EXPECT_TRUE(deadlines.empty());
}

// Clearing lifts every deadline and ends the timer's wait, so an io_context has nothing left.
TEST(Deadlines, ClearLeavesNothingToWaitFor) {
  boost::asio::io_context ioc;
  Deadlines deadlines(ioc);
  std::vector<std::string> passed;
  Recorder a("a", passed);
  deadlines.set(a, Clock::now() + 1h);
  deadlines.clear();
  ioc.run();
  EXPECT_TRUE(passed.empty());
  deadlines.lift(a);  // lifting again is harmless
  EXPECT_TRUE(deadlines.empty());
}

}  // namespace
}  // namespace zarvel
