#include "launcher/run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <regex>
#include <thread>

#include "launcher/ping_client.h"
#include "platform/platform.h"
#include "support/loopback_client.h"
#include "zip_writer.h"

namespace zarvel {
namespace {

using testing::get;
using testing::LoopbackClient;

std::uint16_t portOf(const std::string& address) {
  std::smatch m;
  const bool matched = std::regex_match(address, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/.*)"));
  return matched ? static_cast<std::uint16_t>(std::stoi(m[1])) : 0;
}

// The lock system of a start: the lock gives `outcome`, the address file holds `file`, and the
// launcher at port 4321 proves itself; events are logged.
StartChoiceOs lockSystem(LockTry::Outcome outcome, std::vector<std::string>& events,
                         std::optional<std::string> file = std::nullopt) {
  StartChoiceOs os;
  os.tryLock = [outcome, &events] {
    if (outcome == LockTry::Outcome::unavailable)
      return LockTry{outcome, nullptr, Failure{"cannot open the lock file /l: read-only"}};
    if (outcome == LockTry::Outcome::busy) return LockTry{outcome, nullptr, {}};
    events.push_back("lock");
    return LockTry{outcome,
                   std::shared_ptr<void>(nullptr, [&events](void*) { events.push_back("unlock"); }),
                   {}};
  };
  os.readAddress = [file] { return file; };
  os.proves = [](const PublishedLauncher& l) { return l.where.port == 4321; };
  os.sleepMs = [](int) {};
  std::shared_ptr<std::int64_t> clock = std::make_shared<std::int64_t>(0);
  os.steadyMs = [clock] { return (*clock)++ * lockRetryMs; };
  return os;
}

const std::string runningLauncher =
    "http://127.0.0.1:4321/000102030405060708090a0b0c0d0e0f1011121314151617/\n" +
    std::string(64, 'a') + "\n";

// A system of fakes: a fixed random source, a wall clock the test sets, a free lock, and a
// launch that hands the address out and does what the case needs.
class RunTest : public ::testing::Test {
 protected:
  RunTest() {
    archive_ = *writeZip({{"index.html", "<!doctype html>"}});
    os_.archive = archive_;
    os_.randomBytes = [](std::span<std::uint8_t> out) -> Status {
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i);
      return Status::success();
    };
    os_.now = [this] {
      ++clockReads_;
      return clock_.load();
    };
    os_.stateFile = [] { return std::string("no-such-folder/progress.json"); };
    os_.announce = [this](const std::string& address) { announced_ = address; };
    os_.progress.save = [](const std::string&, std::string_view) -> Status {
      return Status::success();
    };
    os_.progress.readFile = [](const std::string&, std::size_t) -> Result<std::string> {
      return Failure{"no file", 2, true};
    };
    os_.systemMediaType = [](std::string_view) { return std::string(); };
    os_.progress.sleepMs = [](int) {};
    os_.watchdogTick = std::chrono::milliseconds(2);
    os_.choice = lockSystem(LockTry::Outcome::held, lockEvents_);
    os_.hmac = platform::hmacSha256;
    os_.launch = [this](const std::string& address, const std::function<void()>& beforeBrowser) {
      launchedWith_ = address;
      if (onLaunch_) return onLaunch_(beforeBrowser);
      beforeBrowser();
      launched_.set_value();
      return Status::success();
    };
  }

  std::future<Result<RunEnd>> runInBackground() {
    return std::async(std::launch::async, [this] { return runWith(os_); });
  }

  std::vector<std::uint8_t> archive_;
  RunOs os_;
  // Returns once the clock has been read `count` more times: the watchdog has looked at least
  // once at the time set before the call. Or once `running` has ended, when given.
  void waitForClockReads(int count, const std::future<Result<RunEnd>>* running = nullptr) {
    const int until = clockReads_.load() + count;
    while (clockReads_.load() < until) {
      if (running && running->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return;
      std::this_thread::yield();
    }
  }

  std::atomic<std::int64_t> clock_ = 1000;
  std::atomic<int> clockReads_ = 0;
  std::string announced_;
  std::string launchedWith_;
  std::promise<void> launched_;
  std::function<Status(const std::function<void()>&)> onLaunch_;
  std::vector<std::string> lockEvents_;
};

TEST_F(RunTest, OpensTheStartAddressAndServesUntilTheExpiry) {
  auto running = runInBackground();
  launched_.get_future().wait();
  const std::string prefix = "/000102030405060708090a0b0c0d0e0f1011121314151617/";
  const std::uint16_t port = portOf(launchedWith_);
  ASSERT_NE(port, 0) << launchedWith_;
  EXPECT_EQ(launchedWith_, "http://127.0.0.1:" + std::to_string(port) + prefix);
  EXPECT_EQ(announced_, launchedWith_);

  LoopbackClient client(port);
  client.send(get(prefix));
  EXPECT_TRUE(client.reply());

  // Served for the start allowance of 180 s, and not a second longer.
  clock_ = 1000 + 179;
  waitForClockReads(2);
  EXPECT_TRUE(LoopbackClient(port).connected());
  clock_ = 1000 + 180;
  EXPECT_TRUE(running.get().ok());
  EXPECT_FALSE(LoopbackClient(port).connected());
}

// A desktop-copy message box left open for minutes, then the browser starts: the page still
// has the whole allowance.
TEST_F(RunTest, CountsTheAllowanceFromTheBrowsersStart) {
  onLaunch_ = [this](const std::function<void()>& beforeBrowser) {
    clock_ = 1000 + 10 * 60;
    beforeBrowser();
    launched_.set_value();
    return Status::success();
  };
  auto running = runInBackground();
  launched_.get_future().wait();
  const std::uint16_t port = portOf(launchedWith_);

  // The watchdog has looked at the time of the browser's start, and at the last second of the
  // allowance: the server still answers.
  for (const std::int64_t at : {1000 + 10 * 60, 1000 + 10 * 60 + 179}) {
    SCOPED_TRACE(at);
    clock_ = at;
    waitForClockReads(2, &running);
    LoopbackClient client(port);
    client.send(get("/"));
    EXPECT_TRUE(client.reply());
  }

  clock_ = 1000 + 10 * 60 + 180;
  EXPECT_TRUE(running.get().ok());
}

TEST_F(RunTest, FailsAndClosesTheListenerWhenNothingCanBeLaunched) {
  onLaunch_ = [](const std::function<void()>& beforeBrowser) -> Status {
    beforeBrowser();
    return Failure{"no program to open the page"};
  };
  const Result<RunEnd> failure = runWith(os_);
  ASSERT_FALSE(failure.ok());
  EXPECT_EQ(failure.failure().description, "no program to open the page");
  EXPECT_FALSE(LoopbackClient(portOf(launchedWith_)).connected());
}

TEST_F(RunTest, StopsAtTheFirstFailureOfStartUp) {
  struct Case {
    const char* name;
    std::function<void(RunOs&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"a damaged archive", [](RunOs& os) { os.archive = {}; }},
      {"the random source",
       [](RunOs& os) {
         os.randomBytes = [](std::span<std::uint8_t>) -> Status { return Failure{"no entropy"}; };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOs os = os_;
    c.breakIt(os);
    EXPECT_FALSE(runWith(os).ok());
    EXPECT_EQ(launchedWith_, "");
  }
}

TEST_F(RunTest, AStartBesideARunningLauncherOpensAWindowOnIt) {
  std::vector<std::string> events;
  os_.choice = lockSystem(LockTry::Outcome::busy, events, runningLauncher);
  os_.writeAddress = [&](const PublishedLauncher& self) {
    events.push_back("write " + self.address);
    return Status::success();
  };
  std::string opened;
  os_.openWindow = [&](const std::string& a) {
    opened = a;
    return Status::success();
  };
  const Result<RunEnd> ran = runWith(os_);
  ASSERT_TRUE(ran.ok());
  EXPECT_EQ(*ran, RunEnd::done);
  EXPECT_EQ(opened, "http://127.0.0.1:4321/000102030405060708090a0b0c0d0e0f1011121314151617/");
  EXPECT_EQ(announced_, opened);
  EXPECT_EQ(launchedWith_, "");
  EXPECT_TRUE(events.empty());
}

// A start that cannot reach the holder of the lock, or cannot have the lock at all, never serves.
TEST_F(RunTest, WithoutTheLockNothingIsServed) {
  const std::string foreign =
      "http://127.0.0.1:4322/000102030405060708090a0b0c0d0e0f1011121314151617/\n" +
      std::string(64, 'a');
  struct Case {
    const char* name;
    LockTry::Outcome lock;
    std::optional<std::string> file;
    bool fails;
  };
  const Case cases[] = {
      {"a holder that does not prove itself", LockTry::Outcome::busy, foreign, false},
      {"a holder that publishes nothing", LockTry::Outcome::busy, std::nullopt, false},
      {"a lock file that cannot be opened", LockTry::Outcome::unavailable, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> events;
    RunOs os = os_;
    os.choice = lockSystem(c.lock, events, c.file);
    os.writeAddress = [&](const PublishedLauncher&) {
      events.push_back("write");
      return Status::success();
    };
    os.openWindow = [&](const std::string&) {
      events.push_back("window");
      return Status::success();
    };
    const Result<RunEnd> ran = runWith(os);
    if (c.fails) {
      ASSERT_FALSE(ran.ok());
      EXPECT_EQ(ran.failure().description, "cannot open the lock file /l: read-only");
    } else {
      ASSERT_TRUE(ran.ok());
      EXPECT_EQ(*ran, RunEnd::holderUnreachable);
    }
    EXPECT_EQ(launchedWith_, "");
    EXPECT_TRUE(events.empty());
  }
}

// The launch holds the run's thread (a message box, say) while a second start asks: the address
// is published, and the launcher there proves its key.
TEST_F(RunTest, AnswersASecondStartWhileTheLaunchHoldsItsThread) {
  std::optional<PublishedLauncher> published;
  os_.writeAddress = [&](const PublishedLauncher& self) {
    published = self;
    return Status::success();
  };
  bool proven = false;
  onLaunch_ = [&](const std::function<void()>& beforeBrowser) {
    if (published) {
      proven = provesLauncher(published->where, published->key, std::chrono::seconds(10),
                              {platform::randomBytes, platform::hmacSha256});
    }
    beforeBrowser();
    launched_.set_value();
    return Status::success();
  };
  auto running = runInBackground();
  launched_.get_future().wait();
  ASSERT_TRUE(published);
  EXPECT_EQ(published->address, launchedWith_);
  EXPECT_TRUE(proven);
  LauncherKey otherKey = published->key;
  otherKey[0] ^= 1;
  EXPECT_FALSE(provesLauncher(published->where, otherKey, std::chrono::seconds(10),
                              {platform::randomBytes, platform::hmacSha256}));
  clock_ = 1000 + 1800;  // each ping renews as the page's would
  EXPECT_TRUE(running.get().ok());
}

// The address is there before the browser starts, and gone before the lock is let go.
TEST_F(RunTest, PublishesTheAddressWhileItHoldsTheLock) {
  std::vector<std::string>& events = lockEvents_;
  os_.writeAddress = [&](const PublishedLauncher& self) {
    events.push_back("write " + self.address);
    return Status::success();
  };
  os_.removeAddress = [&](const PublishedLauncher& self) {
    events.push_back("remove " + self.address);
  };
  onLaunch_ = [&](const std::function<void()>& beforeBrowser) {
    events.push_back("browser");
    beforeBrowser();
    launched_.set_value();
    return Status::success();
  };
  {
    auto running = runInBackground();
    launched_.get_future().wait();
    clock_ = 1000 + 180;
    EXPECT_TRUE(running.get().ok());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"lock", "write " + launchedWith_, "browser",
                                              "remove " + launchedWith_, "unlock"}));
}

// An address file that was not asked for, or could not be written, is never removed: what is
// there is another launcher's, or nobody's. Serving goes on either way.
TEST_F(RunTest, RemovesOnlyTheAddressItWrote) {
  struct Case {
    const char* name;
    bool asked;
    bool written;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"not asked", false, false, {"browser"}},
      {"not written", true, false, {"write", "browser"}},
      {"written", true, true, {"write", "browser", "remove"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> events;
    RunOs os = os_;
    os.writeAddress = nullptr;
    if (c.asked) {
      os.writeAddress = [&events, written = c.written](const PublishedLauncher&) -> Status {
        events.push_back("write");
        if (!written) return Failure{"disk full", 28};
        return Status::success();
      };
    }
    os.removeAddress = [&](const PublishedLauncher&) { events.push_back("remove"); };
    os.launch = [&](const std::string& address, const std::function<void()>& beforeBrowser) {
      events.push_back("browser");
      launchedWith_ = address;
      beforeBrowser();
      clock_ = 1000 + 180;  // the watchdog ends the run at its next look
      return Status::success();
    };
    clock_ = 1000;
    const Result<RunEnd> ran = runWith(os);
    ASSERT_TRUE(ran.ok());
    EXPECT_EQ(*ran, RunEnd::done);
    EXPECT_EQ(events, c.events);
  }
}

TEST(RunAndReport, TellsWhatWentWrongAndEndsWithStatusOne) {
  std::vector<std::string> shown;
  const auto show = [&](const std::string& text) { shown.push_back("ltr " + text); };
  const auto showRtl = [&](const std::string& text) { shown.push_back("rtl " + text); };
  EXPECT_EQ(runAndReport([]() -> Result<RunEnd> { return Failure{"port in use"}; }, show, showRtl),
            1);
  EXPECT_EQ(
      runAndReport([]() -> Result<RunEnd> { return RunEnd::holderUnreachable; }, show, showRtl), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "ltr Unable to start the local app. port in use",
                       "rtl رتبه یاب زارول هم\u200cاکنون باز است اما پاسخ نمی\u200cدهد. کمی بعد "
                       "دوباره امتحان کنید.",
                   }));

  shown.clear();
  EXPECT_EQ(runAndReport([]() -> Result<RunEnd> { return RunEnd::done; }, show, showRtl), 0);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace zarvel
