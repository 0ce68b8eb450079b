/*
 * Drives a real server over loopback sockets with raw request text and checks the replies, down to
 * their exact bytes where framing or header order matters. Fixture tests run serve on a thread of
 * its own through start, while the test thread plays the client. Handlers therefore never run on
 * the test thread, and they share state with it through atomics and promises. TearDown closes the
 * server, which lets serve return, before destroying it. The last two tests do without the fixture
 * because they choose for themselves when serving begins relative to connecting and closing.
 */
#include "http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "loopback_client.h"

namespace zarvel {
namespace {

using testing::get;
using testing::LoopbackClient;
using namespace std::chrono_literals;

// Takes the length before the body is moved out, since a moved-from string has no dependable size.
// With a Content-Length the reply is not sent in chunks: "next" goes out with length 4.
Response textReply(std::string body) {
  Response r;
  r.headers = {{"Content-Length", std::to_string(body.size())}};
  r.body = std::move(body);
  return r;
}

// What a handler captures by reference lives in the test body, which ends before TearDown closes
// the server. A test must therefore leave no request running in such a handler when it returns.
class HttpServerTest : public ::testing::Test {
 protected:
  void start(Handler handler, const ServerLimits& limits = {}) {
    // Listens on the test thread, before serve is started, so port() is valid and clients can
    // connect as soon as start returns, even if the serving thread has not run yet.
    auto listening = HttpServer::listenLoopback(limits);
    ASSERT_TRUE(listening.ok()) << listening.failure().description;
    server_ = std::move(*listening);
    // The handler is copied into the task, so it outlives this call; server_ is reached through
    // the fixture and must stay set until serve has returned.
    serving_ = std::async(std::launch::async, [this, handler] { return server_->serve(handler); });
  }
  void TearDown() override {
    // Null when listening failed or when the test has already reset the server; there is then no
    // serve to wait for.
    if (!server_) return;
    // The order matters: serve returns only once the server is closed, and the server may be
    // destroyed only once serve no longer uses it.
    server_->close();
    serving_.wait();
    server_.reset();
  }
  std::uint16_t port() const { return server_->port(); }

  std::unique_ptr<HttpServer> server_;
  // The result of serve; nullopt means that it ended without a failure.
  std::future<Status> serving_;
};

// Echoes the target, so that replies can be matched to their requests.
void echoTarget(Request& request, const ReplyWriter& reply) { reply(textReply(request.target)); }

TEST_F(HttpServerTest, SendsHeadersInTheGivenOrderAndCapitalization) {
  start([](Request&, const ReplyWriter& reply) {
    Response r;
    r.headers = {{"Cache-Control", "no-store"},
                 {"content-type", "text/plain"},
                 {"X-Content-Type-Options", "nosniff"},
                 {"Content-Length", "2"}};
    r.body = "hi";
    reply(std::move(r));
  });
  LoopbackClient client(port());
  client.send(get("/"));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  // Compares the whole head, so a header added by the server, a changed order or "Content-Type" in
  // place of "content-type" would fail here.
  EXPECT_EQ(r->head,
            "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\ncontent-type: "
            "text/plain\r\nX-Content-Type-Options: nosniff\r\nContent-Length: 2");
  EXPECT_EQ(r->body, "hi");
}

// Nothing is normalized: the lower-case method, the absolute target with its "..", double slash
// and %2F, and the repeated x-one all reach the handler as they were sent.
TEST_F(HttpServerTest, PassesTheRequestAsSent) {
  std::promise<Request> seen;
  start([&](Request& request, const ReplyWriter& reply) {
    // Copies the request, so that the test can look at it after the handler has returned. A
    // promise takes one value only, so this handler can serve a single request.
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

// How a reply is framed, checked by a second request on the same connection.
TEST_F(HttpServerTest, FramesEachKindOfReply) {
  struct Case {
    const char* name;
    std::string request;
    Response response;
    // Tells the client that no body follows, whatever the head says: the reply to HEAD may
    // announce 7 bytes and send none.
    bool toHead;
    std::string expectedHead;
    // The body with its framing: "abc" in chunks is its length 3, the bytes, then the zero chunk
    // that ends it.
    std::string expectedWireBody;
  };
  auto with = [](int status, HeaderList headers, std::string body) {
    Response r;
    r.status = status;
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
  };
  const std::vector<Case> cases = {
      {"body without length goes in chunks", get("/"), with(200, {{"X-A", "1"}}, "abc"), false,
       "HTTP/1.1 200 OK\r\nX-A: 1\r\nTransfer-Encoding: chunked", "3\r\nabc\r\n0\r\n\r\n"},
      {"empty body gets a zero length", get("/"), with(403, {}, ""), false,
       "HTTP/1.1 403 Forbidden\r\nContent-Length: 0", ""},
      {"no content has no length", get("/"), with(204, {}, ""), false, "HTTP/1.1 204 No Content",
       ""},
      {"head sends the headers only", "HEAD / HTTP/1.1\r\nHost: t\r\n\r\n",
       with(200, {{"Content-Type", "application/json"}, {"Content-Length", "7"}}, ""), true,
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 7", ""},
      {"head without a length stays so", "HEAD / HTTP/1.1\r\nHost: t\r\n\r\n",
       with(200, {{"Content-Encoding", "gzip"}}, ""), true,
       "HTTP/1.1 200 OK\r\nContent-Encoding: gzip", ""},
  };
  // Points into cases, which is never changed afterwards, so the pointer stays good. It is set
  // before the case's request is sent, so the handler finds the right response.
  std::atomic<const Case*> current = nullptr;
  start([&](Request& request, const ReplyWriter& reply) {
    if (request.target == "/next") return reply(textReply("next"));
    Response r = current.load()->response;
    reply(std::move(r));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current = &c;
    LoopbackClient client(port());
    // Both requests go out together. A reply with a byte too many or too few would spoil the
    // reading of the one to "/next".
    client.send(c.request + get("/next"));
    const auto r = client.reply(c.toHead);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->head, c.expectedHead);
    EXPECT_EQ(r->wireBody, c.expectedWireBody);
    const auto next = client.reply();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "next");
  }
}

TEST_F(HttpServerTest, AnswersPipelinedRequestsInOrder) {
  start([](Request& request, const ReplyWriter& reply) {
    // If replies went out as their handlers finished, "/2" and "/3" would overtake this one during
    // the 50 ms.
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
  // Shared, as a plain future could be waited on but not handed to several waiters; the wait ends
  // at once if "/release" happens to run first.
  auto release = released.get_future().share();
  start([&](Request& request, const ReplyWriter& reply) {
    // Blocks its handler. Were handlers run one at a time, "/release" could never start while this
    // one waits.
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

// The 200 connections send nothing and stay open during the new client's request, so an open
// connection must not use up what is needed to serve another.
TEST_F(HttpServerTest, IdleConnectionsDoNotHoldUpANewOne) {
  start(echoTarget);
  boost::asio::io_context ioc;  // one for all, to keep the count of descriptors down
  // Declared after ioc, so the sockets are destroyed before the context they belong to. Growing
  // the vector moves them, which keeps their connections open.
  std::vector<boost::asio::ip::tcp::socket> idle;
  for (int i = 0; i < 200; ++i) {
    idle.emplace_back(ioc);
    idle.back().connect({boost::asio::ip::address_v4::loopback(), port()});
  }
  LoopbackClient client(port());
  client.send(get("/new"));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "/new");
}

TEST_F(HttpServerTest, AnswersAnOverlongHeaderItself) {
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    echoTarget(request, reply);
  });
  // 1048576 bytes for the whole header. A field value 1000 bytes short of it leaves room for the
  // request line and the other fields; a value of the full size is over once anything is added to
  // it.
  const std::size_t limit = 1 << 20;
  const auto withField = [](std::size_t size) {
    return get("/", "X-Big: " + std::string(size, 'a') + "\r\n");
  };
  {
    LoopbackClient client(port());
    client.send(withField(limit - 1000));
    const auto r = client.reply();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  LoopbackClient client(port());
  client.send(withField(limit));
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 431);
  // The connection ends with the 431, so the remainder of the header is not taken for another
  // request.
  EXPECT_TRUE(client.closedByServer());
  // Only the request that fitted was handled. The count goes up before the reply is made, so it is
  // settled once the reply has arrived.
  EXPECT_EQ(handled, 1);
}

TEST_F(HttpServerTest, AnswersServerWideOptionsItself) {
  std::atomic<int> handled = 0;
  start([&](Request& request, const ReplyWriter& reply) {
    ++handled;
    echoTarget(request, reply);
  });
  LoopbackClient client(port());
  // "*" names the server as a whole and is answered without the handler; the same method on "/x"
  // is an ordinary request and reaches it.
  client.send("OPTIONS * HTTP/1.1\r\nHost: t\r\n\r\nOPTIONS /x HTTP/1.1\r\nHost: t\r\n\r\n");
  const auto server = client.reply();
  ASSERT_TRUE(server);
  EXPECT_EQ(server->head, "HTTP/1.1 200 OK\r\nContent-Length: 0");
  const auto routed = client.reply();
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->body, "/x");
  EXPECT_EQ(handled, 1);
}

TEST_F(HttpServerTest, AnswersAMalformedRequestItself) {
  start(echoTarget);
  LoopbackClient client(port());
  // The Host line has no colon, so it is not a header field.
  client.send("GET / HTTP/1.1\r\nHost t\r\n\r\n");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  EXPECT_TRUE(client.closedByServer());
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
    // The reply announces the close whichever side asked for it; an HTTP/1.0 request without
    // keep-alive counts as asking.
    EXPECT_EQ(r->header("Connection"), "close");
    EXPECT_TRUE(client.closedByServer());
  }
}

TEST_F(HttpServerTest, SendsAnUnmeasuredBodyToHttp10AsItIs) {
  start([](Request&, const ReplyWriter& reply) {
    Response r;
    r.body = "plain";
    reply(std::move(r));
  });
  LoopbackClient client(port());
  client.send("GET / HTTP/1.0\r\n\r\n");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  // HTTP/1.0 knows no chunks, so the reply has neither a length nor a transfer encoding, and the
  // close marks the end of the body.
  EXPECT_EQ(r->head, "HTTP/1.1 200 OK\r\nConnection: close");
  EXPECT_EQ(r->body, "plain");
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
  // The limit is 10 bytes of body: 10 pass, 11 do not. In chunks the sum counts, so 6 and 6 are
  // refused though each would fit alone. An absent body reads as an empty string, not as a
  // refusal.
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
  };
  start([](Request& request, const ReplyWriter& reply) {
    // Replies without touching the 3 body bytes. The connection must then close, or "abc" would be
    // read as the start of the next request.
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
    // After a refused or unread body the "/next" already sent gets no answer, only the close.
    if (c.closes) {
      EXPECT_EQ(r->header("Connection"), "close");
      EXPECT_TRUE(client.closedByServer());
    } else {
      EXPECT_TRUE(client.reply());  // the next request is read as such
    }
  }
}

// The handler runs before the body arrives, so it can take a lock first; and a client that
// waits for permission to send gets it.
TEST_F(HttpServerTest, ReadsTheBodyOnlyWhenTheHandlerAsks) {
  std::promise<void> entered;
  start([&](Request& request, const ReplyWriter& reply) {
    entered.set_value();
    const auto body = request.readBody(100);
    reply(textReply(body.value_or("refused")));
  });
  LoopbackClient client(port());
  client.send("POST / HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n");
  // No body byte has been sent yet, so a server that read the body before calling the handler
  // would never get past this point.
  entered.get_future().wait();
  const auto go = client.reply();
  ASSERT_TRUE(go);
  // The interim reply comes first on the connection, and the client holds its 5 bytes until it has
  // it; meanwhile the handler waits in readBody.
  EXPECT_EQ(go->status, 100);
  client.send("hello");
  const auto r = client.reply();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "hello");
}

// Four clients stall in turn: in the middle of the header, before sending anything, after a
// complete reply, and in the middle of the body.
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
  // The close comes without a reply, not even an error status.
  EXPECT_EQ(headerUnfinished.pending(), "");

  LoopbackClient silent(port());
  EXPECT_TRUE(silent.closedByServer());

  LoopbackClient idle(port());
  idle.send(get("/once"));
  ASSERT_TRUE(idle.reply());
  EXPECT_TRUE(idle.closedByServer());

  LoopbackClient bodyUnfinished(port());
  bodyUnfinished.send("POST /slow HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\nabc");
  // Only 3 of the 10 announced bytes come, so readBody gives up with nullopt instead of returning
  // a partial body or blocking the handler for good.
  EXPECT_EQ(slowBody.get_future().get(), std::nullopt);
  EXPECT_TRUE(bodyUnfinished.closedByServer());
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
  // Makes sure that the request is inside its handler before the close; otherwise the close might
  // come first and the busy case would go untested.
  entered.get_future().wait();

  server_->close();
  // Taking the result empties serving_, so nothing may wait on it afterwards.
  EXPECT_EQ(serving_.get(), std::nullopt);  // while the busy request is still in the handler
  EXPECT_TRUE(idle.closedByServer());
  EXPECT_TRUE(busy.closedByServer());
  EXPECT_FALSE(LoopbackClient(port()).connected());
  // Only now can the handler go on; it replies on a connection that is already closed.
  released.set_value();
  // Leaves server_ null, so TearDown returns at once instead of waiting on the emptied serving_.
  server_.reset();
}

TEST(HttpServer, ClosedBeforeServingServesNothing) {
  auto listening = HttpServer::listenLoopback();
  ASSERT_TRUE(listening.ok());
  auto& server = *listening;
  LoopbackClient early(server->port());  // waits in the system's queue
  server->close();
  // Runs on the test thread: a close made earlier must be remembered, or this call would not
  // return.
  EXPECT_EQ(server->serve([](Request&, const ReplyWriter& reply) { reply(Response{}); }),
            std::nullopt);
  EXPECT_TRUE(early.closedByServer());
}

// Listening alone lets the system accept the connection and hold the request's bytes, so a client
// may come before serve has begun and still get its answer.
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
  // Must come before the wait, since serve goes on until the server is closed.
  server->close();
  serving.wait();
}

}  // namespace
}  // namespace zarvel
