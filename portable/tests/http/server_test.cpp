#include "http/server.h"

#include "http/allocation_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "support/loopback_client.h"

namespace zarvel {
namespace {

using testing::get;
using testing::LoopbackClient;
using namespace std::chrono_literals;

Response textReply(std::string body) {
  Response r;
  r.headers = {{"Content-Length", std::to_string(body.size())}};
  r.body = std::move(body);
  return r;
}

class HttpServerTest : public ::testing::Test {
 protected:
  void start(Handler handler, const ServerLimits& limits = {}, AllocationCheck check = {},
             Screen screen = {}) {
    auto listening = listenLoopbackChecked(limits, std::move(check));
    ASSERT_TRUE(listening.ok()) << listening.failure().description;
    server_ = std::move(*listening);
    serving_ = std::async(std::launch::async,
                          [this, handler, screen] { return server_->serve(handler, screen); });
  }
  void TearDown() override {
    if (!server_) return;
    server_->close();
    serving_.wait();
    server_.reset();
  }
  std::uint16_t port() const { return server_->port(); }

  std::unique_ptr<HttpServer> server_;
  std::future<Status> serving_;
};

// Echoes the target, so that replies can be matched to their requests.
void echoTarget(Request& request, const ReplyWriter& reply) { reply(textReply(request.target)); }

TEST_F(HttpServerTest, PassesTheRequestAsSent) {
  std::promise<Request> seen;
  start([&](Request& request, const ReplyWriter& reply) {
    seen.set_value(request);
    reply(Response{});
  });
  LoopbackClient client(port());
  client.send(
      "get http://127.0.0.1:1/a/../b//c?q=%2F HTTP/1.1\r\nHost: test\r\nx-one: 1\r\nX-TWO: "
      "2\r\nx-one: 3\r\n\r\n");
  const Request request = seen.get_future().get();
  EXPECT_EQ(request.method, "get");
  EXPECT_EQ(request.target, "http://127.0.0.1:1/a/../b//c?q=%2F");
  const HeaderList expected = {{"Host", "test"}, {"x-one", "1"}, {"X-TWO", "2"}, {"x-one", "3"}};
  EXPECT_EQ(request.headers, expected);
}

TEST_F(HttpServerTest, AnswersPipelinedRequestsInOrder) {
  start([](Request& request, const ReplyWriter& reply) {
    if (request.target == "/1") std::this_thread::sleep_for(50ms);  // a slow first one
    echoTarget(request, reply);
  });
  LoopbackClient client(port());
  client.send(get("/1") + get("/2") + get("/3"));
  for (const char* target : {"/1", "/2", "/3"}) {
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, target);
  }
}

// The first request can only finish once the second, on another connection, has run.
TEST_F(HttpServerTest, ServesConnectionsInParallel) {
  std::promise<void> released;
  auto release = released.get_future().share();
  start([&](Request& request, const ReplyWriter& reply) {
    if (request.target == "/wait") release.wait();
    if (request.target == "/release") released.set_value();
    echoTarget(request, reply);
  });
  LoopbackClient waiting(port());
  waiting.send(get("/wait"));
  LoopbackClient releasing(port());
  releasing.send(get("/release"));
  const auto second = releasing.reply();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body, "/release");
  const auto first = waiting.reply();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, "/wait");
}

// Far more silent connections than the cap: each newcomer displaces the one silent longest, so
// the last one is answered long before the header limit frees any slot.
TEST_F(HttpServerTest, SilentConnectionsDoNotHoldUpANewOne) {
  ServerLimits limits;
  limits.header = 60s;
  start(echoTarget, limits);
  boost::asio::io_context ioc;  // one for all, to keep the count of descriptors down
  std::vector<boost::asio::ip::tcp::socket> silent;
  for (std::size_t i = 0; i < 3 * limits.connections; ++i) {
    silent.emplace_back(ioc);
    silent.back().connect({boost::asio::ip::address_v4::loopback(), port()});
  }
  LoopbackClient client(port());
  client.send(get("/new"));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/new");
}

// At the cap of waiting connections, or of the sockets held, a newcomer displaces the one that
// has waited longest, whether silent since it came or kept alive after a reply; one in a handler
// is not waiting.
struct Cap {
  const char* name;
  ServerLimits limits;
};
void PrintTo(const Cap& cap, std::ostream* out) { *out << cap.name; }

Cap waitingCap(std::size_t waiting) {
  Cap cap{"Waiting", {}};
  cap.limits.waiting = waiting;
  return cap;
}
Cap socketsCap(std::size_t sockets) {
  Cap cap{"Sockets", {}};
  cap.limits.sockets = sockets;
  return cap;
}

class NewcomerAtACap : public HttpServerTest, public ::testing::WithParamInterface<Cap> {};

INSTANTIATE_TEST_SUITE_P(Caps, NewcomerAtACap,
                         ::testing::Values(waitingCap(2),
                                           // the listener, the one in a handler, two waiting and
                                           // the newcomer
                                           socketsCap(5)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NewcomerAtACap, DisplacesTheLongestWaiter) {
  const ServerLimits& limits = GetParam().limits;
  std::promise<void> released;
  auto release = released.get_future().share();
  std::atomic<bool> holding = false;
  start(
      [&](Request& request, const ReplyWriter& reply) {
        if (request.target == "/hold") {
          holding = true;
          release.wait();
        }
        echoTarget(request, reply);
      },
      limits);
  LoopbackClient busy(port()), silent(port()), kept(port());
  busy.send(get("/hold"));
  while (!holding) std::this_thread::sleep_for(1ms);
  kept.send(get("/kept"));
  ASSERT_TRUE(kept.reply());
  // The connection rejoins the waiters once its handler's thread has handed it back, just after
  // the reply went out; a newcomer accepted before that would be the older waiter.
  std::this_thread::sleep_for(300ms);

  LoopbackClient first(port());
  first.send(get("/first"));
  ASSERT_TRUE(first.reply());
  EXPECT_TRUE(silent.closedByServer());

  LoopbackClient second(port());
  second.send(get("/second"));
  ASSERT_TRUE(second.reply());
  EXPECT_TRUE(kept.closedByServer());

  released.set_value();
  const auto held = busy.reply();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->body, "/hold");
}

// Past the cap of sockets nothing is accepted: the connections wait in the system's queue, and
// the first of them is served once a place comes free.
TEST_F(HttpServerTest, AcceptsNothingPastItsSockets) {
  std::mutex m;
  std::size_t kept = 0;  // the listener and every connection that became a session
  ServerLimits limits;
  limits.sockets = 6;  // the listener, four connections and a newcomer
  limits.header = 60s;
  limits.idleGrace = 3600s;  // no displacement: only a closing frees a place
  limits.keepFromChildren = [&](std::uintptr_t) {
    std::lock_guard lock(m);
    ++kept;
    return Status::success();
  };
  const auto sessions = [&] {
    std::lock_guard lock(m);
    return kept - 1;
  };
  start(echoTarget, limits);
  std::vector<std::unique_ptr<LoopbackClient>> first;
  for (int i = 0; i < 4; ++i) first.push_back(std::make_unique<LoopbackClient>(port()));
  while (sessions() < 4) std::this_thread::sleep_for(1ms);
  LoopbackClient newcomer(port());
  newcomer.send(get("/new"));
  std::vector<std::unique_ptr<LoopbackClient>> queued;
  for (int i = 0; i < 10; ++i) queued.push_back(std::make_unique<LoopbackClient>(port()));

  first.front().reset();  // one place comes free, and the newcomer, accepted first, takes it
  const auto r = newcomer.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/new");
  EXPECT_EQ(sessions(), 5u);  // none of the ten queued behind it
}

// A connection that has sent nothing costs no buffer: a crowd of silent ones leaves the budget
// of buffered bytes to those that send, and none of them is displaced for it.
TEST_F(HttpServerTest, SilentConnectionsTakeNoneOfTheBufferBudget) {
  ServerLimits limits;
  limits.waitingBytes = 16 * 1024;  // four readers' first buffers (4 KiB for a short request)
  limits.header = 60s;
  start(echoTarget, limits);
  std::vector<std::unique_ptr<LoopbackClient>> silent;
  for (int i = 0; i < 8; ++i) silent.push_back(std::make_unique<LoopbackClient>(port()));
  LoopbackClient partial(port());
  partial.send("GET /partial HTTP/1.1\r\n");
  LoopbackClient newcomer(port());
  newcomer.send(get("/new"));
  ASSERT_TRUE(newcomer.reply());

  silent.front()->send(get("/first"));
  const auto first = silent.front()->reply();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, "/first");
  partial.send("Host: t\r\n\r\n");
  const auto rest = partial.reply();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->body, "/partial");
}

// The buffered bytes of waiting connections are bounded too: past the budget the longest
// waiter goes, here the one part-way through its header.
TEST_F(HttpServerTest, ABufferBudgetDisplacesTheLongestWaiter) {
  ServerLimits limits;
  limits.waitingBytes =
      10 * 1024;  // two readers' first buffers (4 KiB for a short start), not three
  start(echoTarget, limits);
  LoopbackClient partial(port());
  partial.send("GET /partial HTTP/1.1\r\nHost: t\r\n");
  LoopbackClient other(port());
  other.send("GET /other HTTP/1.1\r\n");
  LoopbackClient newcomer(port());
  newcomer.send(get("/new"));
  const auto r = newcomer.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/new");
  EXPECT_TRUE(partial.closedByServer());
  other.send("Host: t\r\n\r\n");
  const auto rest = other.reply();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->body, "/other");
}

// One connection's bytes may take the room of several waiters: as many go as it takes, the
// longest first, and no more.
TEST_F(HttpServerTest, ABufferBudgetDisplacesAsManyWaitersAsItTakes) {
  ServerLimits limits;
  // Three waiters' first buffers (4 KiB each for a short start) and a newcomer's 6,000 bytes
  // are within it. The newcomer's buffer then grows by 16 KiB at once: past it by more than
  // one waiter's buffer, and within it once two have gone.
  limits.waitingBytes = 28000;
  start(echoTarget, limits);
  LoopbackClient first(port()), second(port()), third(port());
  for (LoopbackClient* c : {&first, &second, &third}) c->send("GET /partial HTTP/1.1\r\n");
  LoopbackClient newcomer(port());
  const std::string start = "GET /new HTTP/1.1\r\nX-Fill: ";
  newcomer.send(start + std::string(6000 - start.size(), 'v'));
  EXPECT_TRUE(first.closedByServer());
  EXPECT_TRUE(second.closedByServer());
  third.send("Host: t\r\n\r\n");
  const auto r = third.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/partial");
}

// A header read whole still counts, by its fields, while its body is awaited.
TEST_F(HttpServerTest, ABufferBudgetCountsTheHeadersRead) {
  ServerLimits limits;
  limits.waitingBytes = 3 << 19;  // one header of 1 MiB with its buffer, not two
  start(
      [](Request& request, const ReplyWriter& reply) {
        reply(textReply(request.readBody(100).value_or("refused")));
      },
      limits);
  const std::string head = "POST / HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\nX-Fill: " +
                           std::string(1000 * 1000, 'v') + "\r\n\r\n";
  LoopbackClient first(port());
  first.send(head);
  LoopbackClient second(port());
  second.send(head);
  EXPECT_TRUE(first.closedByServer());
  second.send("ok");
  const auto r = second.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "ok");
}

// Neither silent connections nor bodies that trickle in hold a handler slot: a newcomer is
// answered while all of them wait.
TEST_F(HttpServerTest, SilentAndSlowConnectionsLeaveANewcomerAnswered) {
  ServerLimits limits;
  limits.header = 60s;
  limits.request = 120s;
  start(
      [](Request& request, const ReplyWriter& reply) {
        const auto body = request.readBody(100);
        reply(textReply(request.target + " " + body.value_or("refused")));
      },
      limits);
  boost::asio::io_context ioc;
  std::vector<boost::asio::ip::tcp::socket> held;
  const auto open = [&] {
    held.emplace_back(ioc);
    held.back().connect({boost::asio::ip::address_v4::loopback(), port()});
    return &held.back();
  };
  held.reserve(200 + 64);
  for (int i = 0; i < 200; ++i) open();
  for (int i = 0; i < 64; ++i)
    boost::asio::write(*open(),
                       boost::asio::buffer(std::string_view(
                           "POST /slow HTTP/1.1\r\nHost: t\r\nContent-Length: 50\r\n\r\nab")));
  LoopbackClient client(port());
  client.send("POST /new HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\n\r\nok");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/new ok");
}

// The limit counts the request line and every header byte, the blank line included.
TEST_F(HttpServerTest, AnswersAnOverlongHeaderItself) {
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    echoTarget(request, reply);
  });
  const std::size_t limit = ServerLimits{}.reader.headerBytes;
  const auto ofSize = [](std::size_t size) {
    const std::string start = "GET /", end = " HTTP/1.1\r\nHost: t\r\n\r\n";
    return start + std::string(size - start.size() - end.size(), 'a') + end;
  };
  {
    LoopbackClient client(port());
    client.send(ofSize(limit));
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  LoopbackClient client(port());
  client.send(ofSize(limit + 1));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 431);
  EXPECT_TRUE(client.closedByServer());
  EXPECT_EQ(handled, 1);
}

TEST_F(HttpServerTest, AnswersServerWideOptionsItself) {
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    echoTarget(request, reply);
  });
  LoopbackClient client(port());
  client.send("OPTIONS * HTTP/1.1\r\nHost: t\r\n\r\nOPTIONS /x HTTP/1.1\r\nHost: t\r\n\r\n");
  const auto server = client.reply();
  ASSERT_TRUE(server);
  EXPECT_EQ(server->head, "HTTP/1.1 200 OK\r\nContent-Length: 0");
  const auto routed = client.reply();
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->body, "/x");
  EXPECT_EQ(handled, 1);
}

// Refused before the handler, and nothing after such a request is read as another one.
TEST_F(HttpServerTest, AnswersAMalformedRequestItself) {
  const std::string smuggled = get("/smuggled");
  const auto post = [&](std::string fields) {
    return "POST /p HTTP/1.1\r\nHost: t\r\n" + fields +
           "Content-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no colon", "GET / HTTP/1.1\r\nHost t\r\n\r\n"},
      {"bare LF", "GET / HTTP/1.1\nHost: t\n\n"},
      {"two Host fields", "GET / HTTP/1.1\r\nHost: t\r\nHost: u\r\n\r\n"},
      {"a coding other than chunked",
       "POST /p HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip\r\n\r\n" + smuggled},
      {"chunked not last",
       "POST /p HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked, identity\r\n\r\n" + smuggled},
      {"a coding beside a length", post("Transfer-Encoding: gzip\r\n")},
  };
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    echoTarget(request, reply);
  });
  for (const auto& [name, request] : cases) {
    SCOPED_TRACE(name);
    LoopbackClient client(port());
    client.send(request + get("/next"));
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_TRUE(client.closedByServer());
  }
  EXPECT_EQ(handled, 0);
}

// A request the screen refuses gets the screen's reply and the end of its connection; the handler
// never sees it, nor its body.
TEST_F(HttpServerTest, SendsTheScreensRefusalWithoutAHandler) {
  struct Case {
    const char* name;
    std::string request;
    std::vector<int> statuses;  // of the replies before the connection ends
    bool bodySent;              // with the refusal
  };
  const std::vector<Case> cases = {
      {"refused", get("/refused") + get("/after"), {403}, true},
      {"HEAD refused", "HEAD /refused HTTP/1.1\r\nHost: t\r\n\r\n", {403}, false},
      {"after one let in", get("/in") + get("/refused"), {200, 403}, true},
      {"the server-wide OPTIONS, the server's own",
       "OPTIONS * HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n",
       {200},
       true},
      {"asking to send its body",
       "POST /refused HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
       {403},
       true},
  };
  std::atomic<int> handled = 0;
  const Screen screen = [](const Request& request) -> std::optional<Response> {
    if (request.target == "/in") return std::nullopt;
    Response r = textReply("refused");
    r.status = 403;
    return r;
  };
  start(
      [&](Request& request, const ReplyWriter& reply) {
        ++handled;
        echoTarget(request, reply);
      },
      {}, {}, screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackClient client(port());
    client.send(c.request);
    for (const int status : c.statuses) {
      const auto r = client.reply(/*toHead=*/!c.bodySent);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, status);
      if (status != 403) continue;
      EXPECT_EQ(r->header("Connection"), "close");
      EXPECT_EQ(r->header("Content-Length"), "7");
      if (c.bodySent) {
        EXPECT_EQ(r->body, "refused");
      }
    }
    EXPECT_TRUE(client.closedByServer());
    EXPECT_EQ(client.pending(), "");
  }
  EXPECT_EQ(handled, 1);
}

TEST_F(HttpServerTest, ClosesTheConnectionAfterTheReplyWhenAsked) {
  struct Case {
    const char* name;
    std::string request;
    bool replyCloses;
  };
  const std::vector<Case> cases = {
      {"by the reply", get("/"), true},
      {"by the client", get("/", "Connection: close\r\n"), false},
      {"by an HTTP/1.0 client", "GET / HTTP/1.0\r\n\r\n", false},
  };
  std::atomic<bool> replyCloses = false;
  start([&](Request&, const ReplyWriter& reply) {
    Response r = textReply("x");
    r.close = replyCloses;
    reply(std::move(r));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replyCloses = c.replyCloses;
    LoopbackClient client(port());
    client.send(c.request);
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->header("Connection"), "close");
    EXPECT_TRUE(client.closedByServer());
  }
}

// The handler reads the body itself, through a limit; the reply tells what it got.
TEST_F(HttpServerTest, ReadsTheBodyThroughTheHandlersLimit) {
  struct Case {
    const char* name;
    std::string request;
    std::string reply;
    bool closes;
  };
  const auto post = [](std::string headers, std::string body) {
    return "POST /read HTTP/1.1\r\nHost: t\r\n" + headers + "\r\n" + body;
  };
  const std::vector<Case> cases = {
      {"within the limit", post("Content-Length: 10\r\n", "0123456789"), "body 0123456789", false},
      {"in chunks", post("Transfer-Encoding: chunked\r\n", "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"),
       "body abcde", false},
      {"none", post("", ""), "body ", false},
      {"over the limit", post("Content-Length: 11\r\n", "0123456789a"), "refused", true},
      {"over the limit in chunks",
       post("Transfer-Encoding: chunked\r\n", "6\r\nabcdef\r\n6\r\nghijkl\r\n0\r\n\r\n"), "refused",
       true},
      {"left unread", "POST /skip HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc", "skipped",
       true},
      {"left unread, too large to read ahead",
       "POST /skip HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\nabc", "skipped", true},
  };
  start([](Request& request, const ReplyWriter& reply) {
    if (request.target == "/skip") return reply(textReply("skipped"));
    const auto body = request.readBody(10);
    reply(textReply(body ? "body " + *body : "refused"));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackClient client(port());
    client.send(c.request + get("/next"));
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, c.reply);
    if (c.closes) {
      EXPECT_EQ(r->header("Connection"), "close");
      EXPECT_TRUE(client.closedByServer());
    } else {
      EXPECT_TRUE(client.reply());  // the next request is read as such
    }
  }
}

// A client that waits for permission to send its body gets it before the handler runs; one
// whose body is too large to read gets none, and the handler refuses it.
TEST_F(HttpServerTest, LetsAWaitingClientSendItsBody) {
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    const auto body = request.readBody(100);
    reply(textReply(body.value_or("refused")));
  });
  LoopbackClient client(port());
  client.send("POST / HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n");
  const auto go = client.reply();
  ASSERT_TRUE(go);
  EXPECT_EQ(go->status, 100);
  EXPECT_EQ(handled, 0);
  client.send("hello");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "hello");

  LoopbackClient large(port());
  large.send(
      "POST / HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\nExpect: 100-continue\r\n\r\n");
  const auto refused = large.reply();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->body, "refused");
}

TEST_F(HttpServerTest, EndsConnectionsThatOutstayTheirLimits) {
  ServerLimits limits;
  limits.header = 200ms;
  limits.request = 400ms;
  std::promise<std::optional<std::string>> slowBody;
  start(
      [&](Request& request, const ReplyWriter& reply) {
        if (request.target == "/slow") slowBody.set_value(request.readBody(100));
        echoTarget(request, reply);
      },
      limits);

  LoopbackClient headerUnfinished(port());
  headerUnfinished.send("GET / HTTP/1.1\r\nHost: t\r\n");
  EXPECT_TRUE(headerUnfinished.closedByServer());
  EXPECT_EQ(headerUnfinished.pending(), "");

  LoopbackClient silent(port());
  EXPECT_TRUE(silent.closedByServer());

  LoopbackClient idle(port());
  idle.send(get("/once"));
  ASSERT_TRUE(idle.reply());
  EXPECT_TRUE(idle.closedByServer());

  // A body that does not arrive in time is a failed read; the reply still goes out.
  LoopbackClient bodyUnfinished(port());
  bodyUnfinished.send("POST /slow HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\nabc");
  EXPECT_EQ(slowBody.get_future().get(), std::nullopt);
  const auto r = bodyUnfinished.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/slow");
  EXPECT_EQ(r->header("Connection"), "close");
  EXPECT_TRUE(bodyUnfinished.closedByServer());
}

// A kept-alive connection's next request has deadlines of its own, counted from its first byte:
// here its header ends past the time the connection began to wait, and well within the header
// limit of its own start.
TEST_F(HttpServerTest, AKeptAliveRequestsDeadlinesBeginAtItsFirstByte) {
  ServerLimits limits;
  limits.header = 3s;
  limits.request = 3s;
  start(echoTarget, limits);
  LoopbackClient client(port());
  client.send(get("/first"));
  ASSERT_TRUE(client.reply());
  std::this_thread::sleep_for(2s);
  client.send("GET /second HTTP/1.1\r\n");
  std::this_thread::sleep_for(1500ms);
  client.send("Host: t\r\n\r\n");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/second");
}

// After a last reply the input is read and dropped for a moment only: a client that keeps
// sending is closed all the same, long before it has sent what the linger would take.
TEST_F(HttpServerTest, ALingerEndsWhileTheClientKeepsSending) {
  start(echoTarget);
  LoopbackClient client(port());
  client.send("GET / HTTP/1.1\r\nHost t\r\n\r\n");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  // The socket's end refuses the bytes once it is closed; ten seconds at most are tried.
  bool refused = false;
  for (int i = 0; i < 1000 && !refused; ++i) {
    refused = !client.send("x");
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(refused);
}

TEST_F(HttpServerTest, CloseEndsEverythingAtOnce) {
  std::promise<void> entered;
  std::promise<void> released;
  auto release = released.get_future().share();
  start([&](Request& request, const ReplyWriter& reply) {
    if (request.target == "/busy") {
      entered.set_value();
      release.wait();
    }
    echoTarget(request, reply);
  });
  LoopbackClient idle(port());
  idle.send(get("/first"));
  ASSERT_TRUE(idle.reply());
  LoopbackClient busy(port());
  busy.send(get("/busy"));
  entered.get_future().wait();

  server_->close();
  EXPECT_TRUE(serving_.get().ok());  // while the busy request is still in the handler
  EXPECT_TRUE(idle.closedByServer());
  EXPECT_TRUE(busy.closedByServer());
  EXPECT_FALSE(LoopbackClient(port()).connected());
  released.set_value();
  server_.reset();
}

// Requests past the limit of handlers wait until one of those running ends.
TEST_F(HttpServerTest, ServesAtMostTheLimitOfConnectionsAtOnce) {
  ServerLimits limits;
  limits.connections = 2;
  std::promise<void> released;
  auto release = released.get_future().share();
  std::atomic<int> holding = 0;
  start(
      [&](Request& request, const ReplyWriter& reply) {
        if (request.target == "/hold") {
          ++holding;
          release.wait();
        }
        echoTarget(request, reply);
      },
      limits);
  LoopbackClient first(port()), second(port());
  first.send(get("/hold", "Connection: close\r\n"));
  second.send(get("/hold"));
  while (holding < 2) std::this_thread::sleep_for(1ms);
  LoopbackClient waiting(port(), 300ms);
  ASSERT_TRUE(waiting.connected());
  waiting.send(get("/third"));
  EXPECT_FALSE(waiting.reply());  // not served yet

  released.set_value();
  ASSERT_TRUE(first.reply());
  EXPECT_TRUE(first.closedByServer());
  std::optional<testing::RawReply> third;
  for (int tries = 0; tries < 30 && !third; ++tries) third = waiting.reply();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->body, "/third");
}

// Throws std::bad_alloc at allocations of one kind: after `skip` of them, `count` times.
struct FailingAllocations {
  std::mutex m;
  AllocationSite site = AllocationSite::io;
  int skip = 0;
  int count = 0;
  void failNext(AllocationSite s, int n, int skipping = 0) {
    std::lock_guard lock(m);
    site = s;
    count = n;
    skip = skipping;
  }
  void check(AllocationSite at) {
    std::lock_guard lock(m);
    if (at != site || count == 0) return;
    if (skip > 0) {
      --skip;
      return;
    }
    --count;
    throw std::bad_alloc();
  }
};

// An allocation that fails for one connection, wherever it is, ends that connection only: the
// lock its handler held is free again and the server goes on accepting.
TEST(HttpServer, AFailedAllocationEndsOnlyItsConnection) {
  struct Case {
    const char* name;
    std::optional<AllocationSite> site;  // made to fail from the start; else by the handler
    int skip;
    std::string request;
    int status;  // of the reply the client gets; 0 for none
  };
  const std::vector<Case> cases = {
      {"the connection", AllocationSite::accept, 0, get("/x"), 0},
      {"room for the header", AllocationSite::buffer, 0, get("/x"), 0},
      {"reading the header", AllocationSite::io, 0, get("/x"), 0},
      {"writing the reply", AllocationSite::io, 1, get("/x"), 0},
      {"reading the body", AllocationSite::io, 1,
       "POST /body HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\n", 0},
      {"in the handler, under the lock", std::nullopt, 0, get("/throw"), 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailingAllocations failing;
    std::mutex progressLock;
    auto listening =
        listenLoopbackChecked({}, [&failing](AllocationSite site) { failing.check(site); });
    ASSERT_TRUE(listening.ok());
    auto& server = *listening;
    auto serving = std::async(std::launch::async, [&] {
      return server->serve([&](Request& request, const ReplyWriter& reply) {
        std::lock_guard lock(progressLock);
        if (request.target == "/throw") throw std::bad_alloc();
        echoTarget(request, reply);
      });
    });
    if (c.site) failing.failNext(*c.site, 1, c.skip);

    LoopbackClient client(server->port());
    client.send(c.request);
    if (c.status != 0) {
      const auto r = client.reply();
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, c.status);
    } else {
      EXPECT_FALSE(client.reply());
    }
    EXPECT_TRUE(client.closedByServer());

    LoopbackClient next(server->port());
    next.send(get("/locked"));
    const auto r = next.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "/locked");

    server->close();
    EXPECT_TRUE(serving.get().ok());
  }
}

// The listener and every connection are kept from child processes, and handlers run on the
// threads the system seam starts.
TEST_F(HttpServerTest, KeepsSocketsFromChildrenAndStartsHandlersThroughItsSeams) {
  std::mutex m;
  std::vector<std::uintptr_t> kept;
  std::vector<std::size_t> stacks;
  ServerLimits limits;
  limits.keepFromChildren = [&](std::uintptr_t socket) {
    std::lock_guard lock(m);
    kept.push_back(socket);
    return Status::success();
  };
  limits.startThread = [&](std::function<void()> body, std::size_t stackBytes) {
    std::lock_guard lock(m);
    stacks.push_back(stackBytes);
    std::thread(std::move(body)).detach();
    return Status::success();
  };
  start(echoTarget, limits);
  LoopbackClient client(port());
  client.send(get("/a"));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/a");
  std::lock_guard lock(m);
  EXPECT_EQ(kept.size(), 2u);  // the listener, the connection
  EXPECT_EQ(stacks, std::vector<std::size_t>{256 * 1024});
}

// The memory of a crowd goes back once the crowd has gone, the browser's few connections left
// open, not while more of it is open; and connections that come and go later are no crowd.
TEST_F(HttpServerTest, GivesMemoryBackWhenACrowdHasGone) {
  std::atomic<int> released{0};
  ServerLimits limits;
  limits.crowd = 16;  // gone when 2 are left
  limits.releaseFreeMemory = [&] { ++released; };
  start(echoTarget, limits);
  std::vector<std::unique_ptr<LoopbackClient>> crowd;
  for (int i = 0; i < 16; ++i) {
    crowd.push_back(std::make_unique<LoopbackClient>(port()));
    crowd.back()->send(get("/a"));
    ASSERT_TRUE(crowd.back()->reply());
  }
  crowd.resize(3);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(released.load(), 0);  // three are still open
  crowd.resize(2);
  while (released.load() == 0) std::this_thread::sleep_for(1ms);

  for (int i = 0; i < 8; ++i) {
    LoopbackClient few(port());
    few.send(get("/c"));
    ASSERT_TRUE(few.reply());
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(released.load(), 1);
}

// A failing seam ends only what it was for: the listener is not opened; a request that can get
// no thread has its connection closed instead of waiting for ever.
TEST_F(HttpServerTest, AFailingSeamEndsWhatItWasFor) {
  ServerLimits keepFails;
  keepFails.keepFromChildren = [](std::uintptr_t) -> Status { return Failure{"kept open"}; };
  const auto listening = HttpServer::listenLoopback(keepFails);
  ASSERT_FALSE(listening.ok());
  EXPECT_EQ(listening.failure().description, "kept open");

  ServerLimits threadFails;
  threadFails.startThread = [](std::function<void()>, std::size_t) -> Status {
    return Failure{"no threads"};
  };
  start(echoTarget, threadFails);
  LoopbackClient client(port());
  client.send(get("/a"));
  EXPECT_TRUE(client.closedByServer());
}

TEST(HttpServer, ClosedBeforeServingServesNothing) {
  auto listening = HttpServer::listenLoopback();
  ASSERT_TRUE(listening.ok());
  auto& server = *listening;
  LoopbackClient early(server->port());  // waits in the system's queue
  server->close();
  EXPECT_TRUE(server->serve([](Request&, const ReplyWriter& reply) { reply(Response{}); }).ok());
  EXPECT_TRUE(early.closedByServer());
}

TEST(HttpServer, AnswersAConnectionThatArrivedBeforeServing) {
  auto listening = HttpServer::listenLoopback();
  ASSERT_TRUE(listening.ok());
  auto& server = *listening;
  LoopbackClient early(server->port());
  early.send(get("/early"));
  auto serving = std::async(std::launch::async, [&] { return server->serve(echoTarget); });
  const auto r = early.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/early");
  server->close();
  serving.wait();
}

}  // namespace
}  // namespace zarvel
