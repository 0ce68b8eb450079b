/*
 * Drives the request handler directly, without a socket, and checks its replies and side effects.
 * A fixture joins a small zip archive, a progress store kept in memory and a context whose
 * callbacks record what the handler asks for. A test builds a request, passes it through the
 * fixture's sender and compares status, headers, body and the connection's close flag. It then
 * looks at the recorded renewals, body reads and saves, which show how far a refused request got.
 * Cases that depend on the saving page first claim it by a read, and clear the records afterwards
 * so that the claim itself is not counted.
 */
#include "routes/handle_request.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <optional>

#include "fixtures/archive.h"
#include "support/progress_in_memory.h"

namespace zarvel {
namespace {

// 48 hex digits between two slashes, 50 characters in all. The gate tests cut it by index:
// position 0 is the slash, so the digit 9 stands at position 10.
const std::string prefix = "/0123456789abcdef0123456789abcdef0123456789abcdef/";
const std::string host = "127.0.0.1:49152";
// Has to name the same address and port as `host`; the gate cases vary one of the two at a time.
const std::string origin = "http://127.0.0.1:49152";
// Compared as one string, so a change of order or spacing in the handler's policy fails these
// tests. It must be defined above `security`, which copies it during initialization.
const std::string csp =
    "default-src 'self' blob: data:; connect-src 'self' blob: data:; style-src 'self' "
    "'unsafe-inline'; script-src 'self' blob: 'unsafe-inline' 'wasm-unsafe-eval'; "
    "frame-ancestors 'none'; base-uri 'none'";
// The order counts: tests compare whole lists or the first three entries. Where a reply's headers
// are compared with this list alone, one more header, such as a length, is a failure too.
const HeaderList security = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Content-Security-Policy", csp},
};
// 19 bytes with the line feed, which is the Content-Length that a gate refusal states.
const std::string notFoundBody = "404 page not found\n";

// The handler over a small archive, a progress store in memory and recorded side effects.
class Handler : public ::testing::Test, protected testing::ProgressInMemory {
 protected:
  // Runs after all members are built, so the pointers to the store and the archive reader are
  // valid here. A test that needs the proof callback or the signal order sets it itself.
  Handler() {
    ctx.host = host;
    ctx.prefix = prefix;
    ctx.origin = origin;
    // Records the value of each renewal; 1800 after a ping or the start page and 25 after a close
    // signal are what the tests look for.
    ctx.renew = [this](std::int64_t s) { renewals.push_back(s); };
    ctx.store = store.get();
    ctx.z = &z;
    // Replaces the system's type lookup, so that results do not depend on the machine. It knows
    // one extension; for others it answers an empty string, and the types expected for those files
    // must come from elsewhere in the handler.
    ctx.systemMediaType = [](std::string_view ext) {
      return ext == ".ico" ? std::string("image/x-icon") : std::string();
    };
  }

  // A store that no page has claimed yet.
  void freshStore() {
    // The assignment destroys the previous store together with its claim and its last written
    // number. The context holds a plain pointer, so it has to be set again at once or it would
    // point at the destroyed store.
    store = std::make_unique<ProgressStore>(path, os());
    ctx.store = store.get();
  }
  // Makes `page` the saving page, as its read of the progress does.
  void claim(const std::string& page) {
    // The assertion sits in a callback that returns void, as a fatal one must. A failure there
    // ends the callback, not the calling test.
    store->read(page, [](std::optional<std::string> text) { ASSERT_TRUE(text); });
  }

  // One request; the reply must come exactly once.
  Response send(std::string method, std::string target, HeaderList headers = {},
                std::optional<std::string> body = std::nullopt) {
    // The handler has to answer before it returns: the callbacks refer to locals of this function,
    // and the reply is examined straight after the call.
    Request request;
    request.method = std::move(method);
    request.target = std::move(target);
    request.headers = std::move(headers);
    // A Host given by the test takes the place of the usual one, which lets the gate tests send a
    // foreign host through the same path.
    if (!request.hasHeader("Host")) request.headers.insert(request.headers.begin(), {"Host", host});
    // Stands for the connection's body reader. It answers nullopt both for a body that is absent
    // and for one above the handler's limit, so the handler sees the same failure for a broken
    // upload and for one that is too long. An empty string is a body that was read and holds
    // nothing.
    request.readBody = [this, body](std::size_t limit) -> std::optional<std::string> {
      ++bodyReads;
      if (!body || body->size() > limit) return std::nullopt;
      return body;
    };
    // Counts instead of setting a flag, so that a second reply, which would overwrite the first in
    // `out`, is noticed as well as a missing one.
    int replies = 0;
    Response out;
    handleRequest(ctx, request, [&](Response&& r) {
      ++replies;
      out = std::move(r);
    });
    // Not a fatal assertion, since those can be used only in functions that return void.
    EXPECT_EQ(replies, 1);
    return out;
  }
  Response get(const std::string& rest, HeaderList headers = {}) {
    return send("GET", prefix + rest, std::move(headers));
  }
  // The default headers are the pair a save needs to get past the 403 checks; a test passes its
  // own list to leave one out or alter it.
  Response saveProgress(std::string body,
                        HeaderList headers = {{"Origin", origin},
                                              {"Content-Type", "application/json"}}) {
    return send("POST", prefix + "progress", std::move(headers), std::move(body));
  }

  // Entries with zero bytes are built with an explicit length, because a plain literal would end
  // at its first zero: 8 bytes for the wasm file, 4 for the icon, 11 for the gzip one. The last
  // merely begins like gzip and cannot be unpacked, so a handler that tried to would not return
  // these bytes.
  const std::vector<std::uint8_t> archive = testing::archiveOf({
      {"index.html", "<!doctype html><title>t</title>"},
      {"app.js", "import './main.js';"},
      {"UPPER.JS", "x"},
      {"canvaskit/canvaskit.wasm", std::string("\0asm\1\0\0\0", 8)},
      {"favicon.ico", std::string("\0\0\1\0", 4)},
      {"assets/NOTICES", "notices"},
      {"assets/assets/data.gz", std::string("\x1F\x8B\x08\0gzipped", 11)},
  });
  // Members are initialized in the order of their declaration, so this must stay below `archive`,
  // from which it is opened. The dereference takes for granted that the archive opens.
  const ZipReader z = *ZipReader::open(archive);
  std::vector<std::int64_t> renewals;
  // Calls of the body reader. Zero shows that a refusal was decided from the target and headers
  // alone.
  int bodyReads = 0;
  // Uses the path and the recorded file operations of the base class, which is built before these
  // members.
  std::unique_ptr<ProgressStore> store = std::make_unique<ProgressStore>(path, os());
  HandlerContext ctx;
};

// Checks the whole reply of the gate. Its header list has neither the no-store entry nor the
// content policy, which tells it apart from a 404 past the gate, where the security headers come
// first.
void expectGateRefusal(const Response& r) {
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.headers, (HeaderList{{"Content-Type", "text/plain; charset=utf-8"},
                                   {"X-Content-Type-Options", "nosniff"},
                                   {"Content-Length", "19"}}));
  EXPECT_EQ(r.body, notFoundBody);
  EXPECT_TRUE(r.close);  // a refused client keeps no connection
}

// Each case spoils one thing and leaves the rest valid, so the refusal can be traced to that one
// thing.
TEST_F(Handler, GateRefusesForeignHostPrefixAndOrigin) {
  struct Case {
    const char* what;
    std::string target;
    HeaderList headers;
  };
  // Differs from the real prefix just in the case of the letters a to f in its first sixteen
  // digits, so it shows that the prefix is compared by exact characters, not by the value of the
  // digits.
  const std::string upperPrefix = "/0123456789ABCDEF0123456789abcdef0123456789abcdef/";
  for (const Case& c : {
           Case{"localhost", prefix + "ping", {{"Host", "localhost:49152"}}},
           Case{"other port", prefix + "ping", {{"Host", "127.0.0.1:49153"}}},
           Case{"host without port", prefix + "ping", {{"Host", "127.0.0.1"}}},
           Case{"empty host", prefix + "ping", {{"Host", ""}}},
           Case{"absolute form outranks Host",
                "http://localhost:49152" + prefix + "ping",
                {{"Host", host}}},
           Case{"no final slash", prefix.substr(0, prefix.size() - 1), {}},
           Case{"upper-case hex", upperPrefix + "ping", {}},
           Case{"no prefix", "/ping", {}},
           Case{"encoded prefix elsewhere", "/x" + prefix, {}},
           Case{"origin null", prefix + "ping", {{"Origin", "null"}}},
           Case{"empty origin", prefix + "ping", {{"Origin", ""}}},
           Case{"origin other port", prefix + "ping", {{"Origin", "http://127.0.0.1:1"}}},
           Case{"origin localhost", prefix + "progress", {{"Origin", "http://localhost:49152"}}},
       }) {
    SCOPED_TRACE(c.what);
    expectGateRefusal(send("GET", c.target, c.headers));
  }
  // A refused request must not prolong the launcher's life, though most of the targets end in a
  // ping that would.
  EXPECT_TRUE(renewals.empty());
  // The last case asks for the progress, which would count one read if the gate let it through.
  EXPECT_EQ(reads, 0);
}

// The last two requests fix how the target is read. In the absolute form the host comes from the
// target and a differing Host header is ignored. In the other, `%39` replaces the 9 at position 10
// and decodes to the same digit, so the prefix is compared after decoding.
TEST_F(Handler, GatePasses) {
  EXPECT_EQ(get("ping").status, 204);
  EXPECT_EQ(get("ping", {{"Origin", origin}}).status, 204);
  EXPECT_EQ(send("GET", "http://" + host + prefix + "ping", {{"Host", "elsewhere"}}).status, 204);
  EXPECT_EQ(send("GET", prefix.substr(0, 10) + "%39" + prefix.substr(11) + "ping").status, 204);
}

// A target that cannot be decoded meets the gate first: 404 when the gate refuses it, else 400.
TEST_F(Handler, InvalidPercentEncodingIsA400PastTheGate) {
  // The three ways an escape can be broken: digits that are not hex, one digit missing, and both
  // missing.
  for (const char* rest : {"%zz", "a%4", "%"}) {
    SCOPED_TRACE(rest);
    const Response r = send("GET", prefix + rest);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.headers, security);
    EXPECT_EQ(r.body, "");
    // The same target again with a wrong host, a wrong origin and a foreign absolute form. A 400
    // here would tell a foreign client that it had found the prefix.
    expectGateRefusal(send("GET", prefix + rest, {{"Host", "localhost:49152"}}));
    expectGateRefusal(send("GET", prefix + rest, {{"Origin", "null"}}));
    expectGateRefusal(send("GET", "http://elsewhere" + prefix + rest));
  }
  // Within the prefix, the escape keeps the path from beginning with it.
  expectGateRefusal(send("GET", prefix.substr(0, 10) + "%zz" + prefix.substr(13) + "ping"));
  // The escape is cut off where the final slash belongs; `%2F` would have been that slash. The
  // prefix is therefore incomplete and the gate answers, not the 400.
  expectGateRefusal(send("GET", prefix.substr(0, prefix.size() - 1) + "%2"));
  EXPECT_TRUE(renewals.empty());
}

TEST_F(Handler, EveryReplyPastTheGateStartsWithTheSecurityHeaders) {
  // Replies of different kinds: an empty success, a missing file, the start page, the progress, a
  // wrong method and a save with invalid JSON.
  for (const Response& r : {get("ping"), get("nothing"), get(""), get("progress"),
                            send("PUT", prefix + "ping"), saveProgress("{")}) {
    // Fatal, because the next line takes an iterator three entries in, which is invalid for a
    // shorter list.
    ASSERT_GE(r.headers.size(), 3u);
    EXPECT_EQ(HeaderList(r.headers.begin(), r.headers.begin() + 3), security) << r.status;
  }
  const Response bareReply = get("ping");
  EXPECT_EQ(bareReply.headers, security);
  EXPECT_EQ(bareReply.body, "");
}

// Requests carry no Origin and no page id, so the statuses depend on method and path alone. Among
// the archive's files only the start page renews, and only under its empty path: `index.html` by
// name gives the same file and renews nothing.
TEST_F(Handler, RouteTable) {
  struct Case {
    const char* method;
    std::string rest;
    int status;
    // The single value expected in `renewals`; nullopt means that the request must not renew at
    // all.
    std::optional<std::int64_t> renewal;
  };
  for (const Case& c : {
           // Details that are easy to break: GET and HEAD on `close` are answered like a missing
           // file, while PUT is a 405. Methods are case-sensitive, so `get` is a 405. Paths are
           // matched as they stand: a doubled slash or a dot segment is a 404 and is not tidied
           // into a name the archive has. A query or fragment does not take part in the match.
           Case{"POST", "close", 204, 25},
           Case{"GET", "close", 404, {}},
           Case{"HEAD", "close", 404, {}},
           Case{"PUT", "close", 405, {}},
           Case{"GET", "ping", 204, 1800},
           Case{"HEAD", "ping", 204, 1800},
           Case{"POST", "ping", 405, {}},
           Case{"GET", "", 200, 1800},
           Case{"HEAD", "", 200, 1800},
           Case{"POST", "", 405, {}},
           Case{"GET", "index.html", 200, {}},
           Case{"GET", "index.html?v=2#top", 200, {}},
           Case{"DELETE", "index.html", 405, {}},
           Case{"get", "index.html", 405, {}},
           Case{"GET", "assets", 404, {}},
           Case{"GET", "assets/", 404, {}},
           Case{"GET", "assets//NOTICES", 404, {}},
           Case{"GET", "./index.html", 404, {}},
           Case{"GET", "assets/../index.html", 404, {}},
           Case{"GET", "Index.html", 404, {}},
           Case{"HEAD", "progress", 403, {}},
           Case{"PUT", "progress", 403, {}},
       }) {
    SCOPED_TRACE(std::string(c.method) + " " + c.rest);
    renewals.clear();
    // The empty body matters for the close signal: it is read as "no id" and gives 204. With
    // nullopt the read would fail and the answer would be 400.
    const Response r = send(c.method, prefix + c.rest, {}, "");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(renewals,
              c.renewal ? std::vector<std::int64_t>{*c.renewal} : std::vector<std::int64_t>{});
    if (c.status == 404) {
      EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8");
      EXPECT_EQ(r.header("Cache-Control"), "no-store");
      // A HEAD reply to a missing file keeps the headers and leaves out the text.
      EXPECT_EQ(r.body, std::string(c.method) == "HEAD" ? "" : notFoundBody);
    }
    if (c.status == 405 || c.status == 204 || c.status == 403) {
      EXPECT_EQ(r.headers, security);
      EXPECT_EQ(r.body, "");
    }
  }
  // Checked once for the whole table, which includes a PUT to the progress.
  EXPECT_TRUE(saves.empty());
}

// The empty path and the file's own name must give identical replies. HEAD is compared with the
// full header list of the GET, so a header that is sent only along with a body would fail here.
TEST_F(Handler, StartPageIsIndexHtml) {
  const Response start = get(""), direct = get("index.html");
  EXPECT_EQ(start.body, "<!doctype html><title>t</title>");
  EXPECT_EQ(start.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(start.headers, direct.headers);
  EXPECT_EQ(start.body, direct.body);
  const Response head = send("HEAD", prefix);
  EXPECT_EQ(head.headers, start.headers);
  EXPECT_EQ(head.body, "");
}

// The two script names differ in the case of their extension and get different types, so the rule
// behind `application/javascript` does not cover `.JS`. The icon's type is the one the fixture's
// lookup supplies.
TEST_F(Handler, ArchiveFileTypes) {
  struct Case {
    const char* rest;
    const char* type;
  };
  for (const Case& c :
       {Case{"app.js", "application/javascript"},
        Case{"canvaskit/canvaskit.wasm", "application/wasm"},
        Case{"UPPER.JS", "text/javascript; charset=utf-8"}, Case{"favicon.ico", "image/x-icon"},
        Case{"assets/NOTICES", "text/plain; charset=utf-8"}}) {
    const Response r = get(c.rest);
    EXPECT_EQ(r.status, 200) << c.rest;
    EXPECT_EQ(r.header("Content-Type"), c.type) << c.rest;
    EXPECT_EQ(r.header("Accept-Ranges"), "bytes") << c.rest;
    // The length is that of the bytes sent, for instance 8 for the wasm file with its zero bytes.
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size())) << c.rest;
  }
}

// The stored bytes go out as they are, and the encoding header leaves the unpacking to the client.
TEST_F(Handler, ExamDataIsSentAsStoredGzipWithoutLength) {
  const Response r = get("assets/assets/data.gz");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, std::string("\x1F\x8B\x08\0gzipped", 11));
  // Skips the three security headers and compares all the rest, so a Content-Length would show up
  // as an extra entry.
  EXPECT_EQ(HeaderList(r.headers.begin() + 3, r.headers.end()),
            (HeaderList{{"Content-Type", "application/json"},
                        {"Content-Encoding", "gzip"},
                        {"Accept-Ranges", "bytes"}}));
}

// Both ends of a byte range are included: 1-3 of the seven bytes `notices` is `oti`, three bytes,
// and the total after the slash stays 7.
TEST_F(Handler, ArchiveFileRange) {
  const Response r = get("assets/NOTICES", {{"Range", "bytes=1-3"}});
  EXPECT_EQ(r.status, 206);
  EXPECT_EQ(r.body, "oti");
  EXPECT_EQ(r.header("Content-Range"), "bytes 1-3/7");
}

// Headers are judged before the body. A wrong or absent origin or type is a 403 with the body
// unread; after that, length and JSON syntax decide between 400 and 204. The type must match to
// the letter, so a charset parameter or capitals are refused. Any JSON value will do, not just an
// object.
TEST_F(Handler, ProgressSaveChecks) {
  // 16382 letters and two quotes make 16384 bytes, the longest body accepted. With a space added
  // it is still valid JSON, so the refusal of 16385 bytes is due to the length alone.
  const std::string exact = "\"" + std::string(16382, 'a') + "\"";
  ASSERT_EQ(exact.size(), 16384u);
  struct Case {
    const char* what;
    std::string body;
    HeaderList headers;
    int status;
    bool saved;
    // True when the body was not taken in whole. Bytes left on the connection would otherwise be
    // read as the start of the next request. An invalid body that was read completely leaves the
    // connection usable.
    bool close;
  };
  const HeaderList good = {{"Origin", origin}, {"Content-Type", "application/json"}};
  for (const Case& c : {
           Case{"16384 bytes", exact, good, 204, true, false},
           Case{"16385 bytes", exact + " ", good, 400, false, true},
           Case{"empty", "", good, 400, false, false},
           Case{"number", "5", good, 204, true, false},
           Case{"array", "[]", good, 204, true, false},
           Case{"invalid", "{\"a\":", good, 400, false, false},
           Case{"charset",
                "{}",
                {{"Origin", origin}, {"Content-Type", "application/json; charset=utf-8"}},
                403,
                false,
                false},
           Case{"upper-case type",
                "{}",
                {{"Origin", origin}, {"Content-Type", "Application/JSON"}},
                403,
                false,
                false},
           Case{"no type", "{}", {{"Origin", origin}}, 403, false, false},
           Case{"no origin", "{}", {{"Content-Type", "application/json"}}, 403, false, false},
       }) {
    SCOPED_TRACE(c.what);
    saves.clear();
    bodyReads = 0;
    const Response r = saveProgress(c.body, c.headers);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.headers, security);
    EXPECT_EQ(r.close, c.close);
    EXPECT_EQ(bodyReads, c.status == 403 ? 0 : 1);
    if (c.saved)
      EXPECT_EQ(saves, std::vector<std::string>{c.body});
    else
      EXPECT_TRUE(saves.empty());
  }
}

// The headers are good, so the handler gets as far as the body, and the reader's nullopt is what
// it has to deal with.
TEST_F(Handler, FailedBodyReadIsA400AndCloses) {
  const Response r = send("POST", prefix + "progress",
                          {{"Origin", origin}, {"Content-Type", "application/json"}}, std::nullopt);
  EXPECT_EQ(r.status, 400);
  EXPECT_TRUE(r.close);
}

// The body is valid and the write itself fails, so the blame is the server's: 500, not 400.
TEST_F(Handler, FailedSaveIs500) {
  saveFails = true;
  EXPECT_EQ(saveProgress("{}").status, 500);
}

// The text holds bytes beyond ASCII. They must come back without being escaped or encoded again,
// and the length counts bytes, not characters.
TEST_F(Handler, ProgressReadReturnsStoredBytesUnchanged) {
  stored = "{\"introSeen\":true,\"province\":\"\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86\"}";
  const Response r = get("progress");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, *stored);
  EXPECT_EQ(HeaderList(r.headers.begin() + 3, r.headers.end()),
            (HeaderList{{"Content-Type", "application/json"},
                        {"Content-Length", std::to_string(stored->size())}}));
}

// A read that still fails after the store's retries is a 503 that the page waits out.
TEST_F(Handler, ProgressThatCannotBeReadNowIsA503) {
  stored = "{\"index\":7}";
  // Ten failures use up the store's ten tries. With nine, the last try would succeed and the reply
  // would be a 200.
  readFailures.assign(10, Failure{"too many open files", 24});
  const Response r = get("progress");
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(HeaderList(r.headers.begin() + 3, r.headers.end()), (HeaderList{{"Retry-After", "1"}}));
}

// A GET holds the lock through its reply; a POST only through its write, never while its body
// comes in; no other route takes it.
TEST_F(Handler, ProgressLockCoversTheReadAndTheWrite) {
  // Asks from another thread, because the calling thread is the one that may be holding the lock,
  // and waits for the answer before the handler goes on.
  const auto lockedElsewhere = [&] {
    return !std::async(std::launch::async, [&] { return store->lockIsFree(); }).get();
  };
  // Whether the lock was held at each stage. A stage that the request does not reach stays false.
  struct Seen {
    bool body = false, save = false, reply = false;
  };
  // Builds its own request instead of using `send`, since it has to look at the lock from inside
  // the callbacks. The save hook refers to this call's `s`, so it is set anew at each call, before
  // the request is handled.
  const auto seen = [&](const std::string& method, const std::string& rest) {
    Seen s;
    onSave = [&] { s.save = lockedElsewhere(); };
    Request request;
    request.method = method;
    request.target = prefix + rest;
    request.headers = {{"Host", host}, {"Origin", origin}, {"Content-Type", "application/json"}};
    request.readBody = [&](std::size_t) {
      s.body = lockedElsewhere();
      return std::optional<std::string>("{}");
    };
    handleRequest(ctx, request, [&](Response&&) { s.reply = lockedElsewhere(); });
    return s;
  };
  // With the lock held until the reply is out, a write cannot come between reading the file and
  // answering with it.
  const Seen getProgress = seen("GET", "progress");
  EXPECT_TRUE(getProgress.reply);
  // A slow upload must not keep other requests from the progress, so the lock is still free while
  // the body is read and is free again by the time of the reply.
  const Seen postProgress = seen("POST", "progress");
  EXPECT_FALSE(postProgress.body);
  EXPECT_TRUE(postProgress.save);
  EXPECT_FALSE(postProgress.reply);
  EXPECT_FALSE(seen("HEAD", "progress").reply);
  EXPECT_FALSE(seen("GET", "index.html").reply);
  EXPECT_FALSE(seen("GET", "ping").reply);
}

// Two page loads of one launcher: A read the progress first, B is another page.
const std::string pageA = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
// Like the first id, 32 lower-case hex digits, which is within the one to 64 that a well-formed id
// may have.
const std::string pageB = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

// Which of the two pages the handler lets save: "A", "B", "none set" (both), or "neither".
std::string savingPageOf(const ProgressStore& store) {
  // Before any claim the store lets every page save, so both answers are true; after a claim at
  // most one is.
  const bool a = store.isSavingPage(pageA), b = store.isSavingPage(pageB);
  return a && b ? "none set" : a ? "A" : b ? "B" : "neither";
}

// Three routes treat an earlier page differently: its save and its ping get a 409, its close
// signal gets the usual 204 without a renewal. A request without an id is treated as the saving
// page's would be, but claims nothing.
TEST_F(Handler, OnlyTheNewestPageThatReadTheProgressSaves) {
  struct Case {
    const char* what;
    const char* method;
    std::string rest;
    std::optional<std::string> claimed;  // the saving page before the request
    std::optional<std::string> page;     // the request's X-Zarvel-Page
    int status;
    std::optional<std::int64_t> renewal;
    bool saved;
    // In the form that `savingPageOf` returns. Reading the progress with an id is the one thing in
    // this table that changes it.
    const char* savingAfter;
  };
  const std::optional<std::string> none;
  for (const Case& c : {
           Case{"first read claims", "GET", "progress", none, pageA, 200, {}, false, "A"},
           Case{"a newer read takes over", "GET", "progress", pageA, pageB, 200, {}, false, "B"},
           Case{"a read without id claims nothing",
                "GET",
                "progress",
                pageA,
                none,
                200,
                {},
                false,
                "A"},
           Case{"the saving page saves", "POST", "progress", pageA, pageA, 204, {}, true, "A"},
           Case{
               "an earlier page is refused", "POST", "progress", pageA, pageB, 409, {}, false, "A"},
           Case{"before any claim, any page saves",
                "POST",
                "progress",
                none,
                pageB,
                204,
                {},
                true,
                "none set"},
           Case{"a save without id saves", "POST", "progress", pageA, none, 204, {}, true, "A"},
           Case{"the saving page's ping", "GET", "ping", pageA, pageA, 204, 1800, false, "A"},
           Case{"an earlier page's ping is told and renews nothing",
                "GET",
                "ping",
                pageA,
                pageB,
                409,
                {},
                false,
                "A"},
           Case{"the same with HEAD", "HEAD", "ping", pageA, pageB, 409, {}, false, "A"},
           Case{"a ping before any claim", "GET", "ping", none, pageB, 204, 1800, false,
                "none set"},
           Case{"a ping without id renews, the claim kept", "GET", "ping", pageA, none, 204, 1800,
                false, "A"},
           Case{"the saving page closes", "POST", "close", pageA, pageA, 204, 25, false, "A"},
           Case{"an earlier page closing leaves the expiry",
                "POST",
                "close",
                pageA,
                pageB,
                204,
                {},
                false,
                "A"},
           Case{"a close before any claim", "POST", "close", none, pageB, 204, 25, false,
                "none set"},
           Case{"a close without id shortens the expiry", "POST", "close", pageA, none, 204, 25,
                false, "A"},
       }) {
    SCOPED_TRACE(c.what);
    stored = "{\"index\":1}";
    freshStore();
    // The claim is a read of its own, so the records are cleared after it and hold the effects of
    // the request under test alone.
    if (c.claimed) claim(*c.claimed);
    saves.clear();
    renewals.clear();
    HeaderList headers = {{"Origin", origin}, {"Content-Type", "application/json"}};
    if (c.page) headers.emplace_back("X-Zarvel-Page", *c.page);
    // The close signal's body has to be empty: without a page header the handler takes the body
    // for an id, and the JSON text would be a malformed one. The other routes get index 2 while
    // the file holds index 1, so the file shows whether the body was written.
    const Response r =
        send(c.method, prefix + c.rest, headers, c.rest == "close" ? "" : "{\"index\":2}");
    EXPECT_EQ(r.status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(r.body, "{\"index\":1}");
    } else {
      EXPECT_EQ(r.headers, security);
    }
    EXPECT_EQ(renewals,
              c.renewal ? std::vector<std::int64_t>{*c.renewal} : std::vector<std::int64_t>{});
    EXPECT_EQ(saves.size(), c.saved ? 1u : 0u);
    EXPECT_EQ(stored, c.saved ? "{\"index\":2}" : "{\"index\":1}");
    EXPECT_EQ(savingPageOf(*store), c.savingAfter);
  }
}

// A beacon carries no headers of its own: its body names the page instead.
TEST_F(Handler, TheCloseSignalNamesItsPageInTheHeaderOrInItsBody) {
  struct Case {
    const char* what;
    std::optional<std::string> header;
    // An empty string means no id and is accepted; this differs from the same empty value in a
    // header, which is malformed.
    std::optional<std::string> body;  // nullopt: the body cannot be read
    int status;
    bool renews;
    bool close;
  };
  // `ABC` is read in full and then refused, so the connection stays open. The 65 characters exceed
  // the longest id and make the body reader fail, so that case closes the connection just as an
  // unreadable body does.
  for (const Case& c : {
           Case{"the saving page in the body", std::nullopt, pageA, 204, true, false},
           Case{"an earlier page in the body", std::nullopt, pageB, 204, false, false},
           Case{"no id at all", std::nullopt, "", 204, true, false},
           Case{"the header before the body", pageA, pageB, 204, true, false},
           Case{"a malformed id in the body", std::nullopt, "ABC", 400, false, false},
           Case{"a body longer than any id", std::nullopt, std::string(65, 'a'), 400, false, true},
           Case{"a body that cannot be read", std::nullopt, std::nullopt, 400, false, true},
       }) {
    SCOPED_TRACE(c.what);
    claim(pageA);
    renewals.clear();
    // The close signal is accepted with a plain-text body, a type that a save is refused for.
    HeaderList headers = {{"Origin", origin}, {"Content-Type", "text/plain;charset=UTF-8"}};
    if (c.header) headers.emplace_back("X-Zarvel-Page", *c.header);
    const Response r = send("POST", prefix + "close", headers, c.body);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.headers, security);
    EXPECT_EQ(r.close, c.close);
    EXPECT_EQ(renewals, c.renews ? std::vector<std::int64_t>{25} : std::vector<std::int64_t>{});
    EXPECT_EQ(savingPageOf(*store), "A");
  }
}

// The page numbers its pings and close signals in one count: a ping it sent before its close
// signal, which may arrive after it, must not undo the close.
TEST_F(Handler, APingSentBeforeTheCloseSignalDoesNotUndoIt) {
  struct Signal {
    const char* rest;  // "ping" or "close"
    std::string page;
    std::optional<std::string> number;  // in the header; a close's in its query when `queried`
    bool queried = false;
  };
  struct Case {
    const char* what;
    std::vector<Signal> signals;
    std::vector<std::int64_t> renewals;
    std::vector<int> statuses;
  };
  // In the first case close 3 is noted, so the late ping 2 renews nothing and the list ends with
  // 25. In the fourth, close 3 arrives after close 5 and the mark stays at 5, which is why ping 4
  // is still held back; had it dropped to 3, that ping would have added 1800.
  for (const Case& c : {
           Case{"a ping overtaken by the close signal",
                {{"ping", pageA, "1"}, {"close", pageA, "3", true}, {"ping", pageA, "2"}},
                {1800, 25},
                {204, 204, 204}},
           Case{"a ping after the close signal: the page is still there",
                {{"close", pageA, "3", true}, {"ping", pageA, "4"}},
                {25, 1800},
                {204, 204}},
           Case{"the number in the close's header",
                {{"close", pageA, "3"}, {"ping", pageA, "2"}},
                {25},
                {204, 204}},
           Case{"an older close keeps the newer one",
                {{"close", pageA, "5"}, {"close", pageA, "3"}, {"ping", pageA, "4"}},
                {25, 25},
                {204, 204, 204}},
           Case{"a ping without a number renews",
                {{"close", pageA, "3"}, {"ping", pageA, std::nullopt}},
                {25, 1800},
                {204, 204}},
           Case{"a close without a number holds back no ping",
                {{"close", pageA, std::nullopt}, {"ping", pageA, "1"}},
                {25, 1800},
                {204, 204}},
           Case{"an earlier page's close holds back no ping of the saving page",
                {{"close", pageB, "9", true}, {"ping", pageA, "1"}},
                {1800},
                {204, 204}},
           Case{"a malformed number",
                {{"ping", pageA, "01"}, {"close", pageA, "x", true}, {"close", pageA, "0"}},
                {},
                {400, 400, 400}},
       }) {
    SCOPED_TRACE(c.what);
    // A new order for each case, so that no close of an earlier case holds back its pings. The
    // context points at this local, which ends with the loop body.
    SignalOrder order;
    ctx.signals = &order;
    claim(pageA);
    renewals.clear();
    std::vector<int> statuses;
    for (const Signal& signal : c.signals) {
      HeaderList headers = {{"Origin", origin}, {"X-Zarvel-Page", signal.page}};
      std::string target = prefix + signal.rest;
      // The query form is how a beacon sends its number, as it cannot set the header.
      if (signal.number && signal.queried) target += "?signal=" + *signal.number;
      if (signal.number && !signal.queried) headers.emplace_back("X-Zarvel-Signal", *signal.number);
      // The page is already in the header, so the empty body given to a close is not needed to
      // name it. The name is compared as a string because comparing two `const char*` would
      // compare addresses.
      statuses.push_back(
          send(signal.rest == std::string("ping") ? "GET" : "POST", target, headers, "").status);
    }
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(renewals, c.renewals);
  }
  // A beacon's number in the query must agree with a header that names one too.
  SignalOrder order;
  // The order of the last case is gone by now, so the context needs one that lives until the end
  // of the test.
  ctx.signals = &order;
  EXPECT_EQ(send("POST", prefix + "close?signal=2", {{"Origin", origin}, {"X-Zarvel-Signal", "3"}})
                .status,
            400);
}

// The id is checked before a route does anything: no renewal, no file read, no body read and no
// change of the saving page, even for the read that would otherwise claim it.
TEST_F(Handler, MalformedPageIdIsA400ThatChangesNothing) {
  struct Route {
    const char* method;
    const char* rest;
  };
  // Empty, upper-case and one character too long. A header that is present but empty counts as
  // malformed, not as no id.
  for (const std::string& id : {std::string(), std::string("ABCD"), std::string(65, 'a')}) {
    for (const Route& route :
         {Route{"GET", "progress"}, Route{"POST", "progress"}, Route{"GET", "ping"},
          Route{"HEAD", "ping"}, Route{"POST", "close"}}) {
      SCOPED_TRACE(std::string(route.method) + " " + route.rest + " id '" + id + "'");
      claim(pageA);
      renewals.clear();
      // The claim has just read the file, so the counts start again here.
      reads = bodyReads = 0;
      const Response r = send(
          route.method, prefix + route.rest,
          {{"Origin", origin}, {"Content-Type", "application/json"}, {"X-Zarvel-Page", id}}, "{}");
      EXPECT_EQ(r.status, 400);
      EXPECT_EQ(r.headers, security);
      EXPECT_TRUE(renewals.empty());
      EXPECT_EQ(reads + bodyReads, 0);
      EXPECT_TRUE(saves.empty());
      EXPECT_EQ(savingPageOf(*store), "A");
    }
  }
  // The refusals that come first keep their place.
  EXPECT_EQ(send("POST", prefix + "progress", {{"Origin", origin}, {"X-Zarvel-Page", "X"}}).status,
            403);
  // Together with the save before it and the two checks below, this fixes the order of refusals:
  // the gate first, then method, origin and type, and the page id after them.
  EXPECT_EQ(send("HEAD", prefix + "progress", {{"X-Zarvel-Page", "X"}}).status, 403);
  EXPECT_EQ(send("POST", prefix + "ping", {{"X-Zarvel-Page", "X"}}).status, 405);
  expectGateRefusal(send("GET", prefix + "ping", {{"Origin", "null"}, {"X-Zarvel-Page", "X"}}));
}

// A second start's ping carries a challenge and gets the launcher's proof beside the usual
// answer; the page's pings carry none and get none.
TEST_F(Handler, ASecondStartsChallengeGetsTheProof) {
  const std::string challenge(64, 'e');
  std::vector<std::string> asked;
  bool proofFails = false;
  // Refers to locals of this test, so a case can switch the failure on and see what was asked for.
  ctx.prove = [&](std::string_view c) -> std::optional<std::string> {
    asked.emplace_back(c);
    if (proofFails) return std::nullopt;
    return "proof of " + std::string(c);
  };
  struct Case {
    const char* name;
    std::string method;
    std::optional<std::string> challenge;
    bool proofFails;
    int status;
    bool renews;
  };
  const Case cases[] = {
      {"the page's ping", "GET", std::nullopt, false, 204, true},
      {"a challenge", "GET", challenge, false, 204, true},
      {"a challenge with HEAD", "HEAD", challenge, false, 204, true},
      {"upper-case digits", "GET", std::string(64, 'E'), false, 400, false},
      {"too short", "GET", std::string(63, 'e'), false, 400, false},
      {"empty", "GET", std::string(), false, 400, false},
      {"a proof that cannot be had", "GET", challenge, true, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renewals.clear();
    asked.clear();
    proofFails = c.proofFails;
    HeaderList headers;
    if (c.challenge) headers.push_back({"X-Zarvel-Challenge", *c.challenge});
    const Response r = send(c.method, prefix + "ping", headers);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(renewals, c.renews ? std::vector<std::int64_t>{1800} : std::vector<std::int64_t>{});
    // The proof comes after the security headers, and it is expected only where a challenge was
    // answered with success.
    HeaderList expected = security;
    if (c.status == 204 && c.challenge)
      expected.push_back({"X-Zarvel-Proof", "proof of " + challenge});
    EXPECT_EQ(r.headers, expected);
    // Reads as (malformed or no challenge) ? 0 : 1. The failing proof counts as asked, since it
    // was the answer that was missing.
    EXPECT_EQ(asked.size(), c.status == 400 || !c.challenge ? 0u : 1u);
  }
}

// The ordering rule itself is the store's; here, its wiring to the header and the replies.
TEST_F(Handler, ANumberedSaveOlderThanTheLastWrittenIsAnsweredButNotWritten) {
  claim(pageA);
  // Sends the body as page A's save under the given number and returns the status.
  const auto numbered = [&](const std::string& body, const std::string& sequence) {
    return saveProgress(body, {{"Origin", origin},
                               {"Content-Type", "application/json"},
                               {"X-Zarvel-Page", pageA},
                               {"X-Zarvel-Save", sequence}})
        .status;
  };
  EXPECT_EQ(numbered("{\"n\":3}", "3"), 204);
  // Number 2 comes after 3, so it is dropped, yet the status is the same 204 as for a written
  // save. Only the file and the count of saves show the difference.
  EXPECT_EQ(numbered("{\"n\":2}", "2"), 204);
  EXPECT_EQ(stored, "{\"n\":3}");
  EXPECT_EQ(saves.size(), 1u);
  // The last one is 2 to the power of 53, one above the highest number allowed. A bad number is
  // refused before the body is read.
  for (const char* malformed : {"", "0", "03", "-1", "1.0", " 4", "9007199254740992"}) {
    SCOPED_TRACE(malformed);
    bodyReads = 0;
    EXPECT_EQ(numbered("{\"n\":9}", malformed), 400);
    EXPECT_EQ(bodyReads, 0);
  }
  // Accepted because the last written number is still 3; the refused ones have not moved it.
  EXPECT_EQ(numbered("{\"n\":4}", "4"), 204);
  EXPECT_EQ(stored, "{\"n\":4}");
  // A superseded page is refused whatever its number.
  claim(pageB);
  // Number 5 would be new enough for page A, so the 409 comes from the lost claim and not from the
  // order of the numbers.
  EXPECT_EQ(numbered("{\"n\":5}", "5"), 409);
  EXPECT_EQ(stored, "{\"n\":4}");
}

// A save sent as a beacon cannot set headers: it names its page and number in the query, under
// the rules of the headers, and a query that disagrees with a header is refused.
TEST_F(Handler, ASaveNamesItsPageAndNumberInTheQueryOrTheHeaders) {
  struct Case {
    const char* what;
    std::string query;
    HeaderList names;  // X-Zarvel-Page and X-Zarvel-Save, when sent
    int status;
    bool written;
  };
  const std::string a = "page=" + pageA;
  // The first entry is also used alone, to name the page in the save that prepares each case.
  const HeaderList bothOfA = {{"X-Zarvel-Page", pageA}, {"X-Zarvel-Save", "6"}};
  // Parameters with other names are skipped, with or without a value, but a known one may appear
  // only once and needs a well-formed value. Values are not unescaped: `%30f` would decode to the
  // valid id `0f`, and it is still refused.
  for (const Case& c : {
           Case{"the page and a newer number", a + "&save=6", {}, 204, true},
           Case{"a number no newer than the last written", a + "&save=5", {}, 204, false},
           Case{"an earlier page", "page=" + pageB + "&save=9", {}, 409, false},
           Case{"the page alone", a, {}, 204, true},
           Case{"other parameters", "v=2&" + a + "&x&save=6", {}, 204, true},
           Case{"the query and the headers agreeing", a + "&save=6", bothOfA, 204, true},
           Case{"the page differing from its header",
                a + "&save=6",
                {{"X-Zarvel-Page", pageB}},
                400,
                false},
           Case{"the number differing from its header",
                a + "&save=6",
                {{"X-Zarvel-Save", "7"}},
                400,
                false},
           Case{"the query naming only what the headers do not",
                "save=6",
                {{"X-Zarvel-Page", pageA}},
                204,
                true},
           Case{"the page named twice", a + "&" + a + "&save=6", {}, 400, false},
           Case{"the number named twice", a + "&save=6&save=6", {}, 400, false},
           Case{"a malformed page", "page=ABC&save=6", {}, 400, false},
           Case{"an empty page", "page=&save=6", {}, 400, false},
           Case{"a page without a value", "page&save=6", {}, 400, false},
           Case{"an escaped page", "page=%30f&save=6", {}, 400, false},
           Case{"a malformed number", a + "&save=06", {}, 400, false},
           Case{"an empty number", a + "&save=", {}, 400, false},
       }) {
    SCOPED_TRACE(c.what);
    // Without a new store, the number 6 written by one case would make the next case's 5 and 6 too
    // old.
    freshStore();
    claim(pageA);
    HeaderList headers = {{"Origin", origin}, {"Content-Type", "application/json"}};
    // Fatal, since the case means nothing unless number 5 is in the file.
    ASSERT_EQ(send("POST", prefix + "progress",
                   {headers[0], headers[1], bothOfA[0], {"X-Zarvel-Save", "5"}}, "{\"n\":5}")
                  .status,
              204);
    saves.clear();
    bodyReads = 0;
    // Added after the preparing save, so the case's own names do not affect that one.
    headers.insert(headers.end(), c.names.begin(), c.names.end());
    const Response r = send("POST", prefix + "progress?" + c.query, headers, "{\"n\":6}");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.headers, security);
    // A conflict between query and headers is found before the body is read. The 409 for an
    // earlier page comes after it.
    EXPECT_EQ(bodyReads, c.status == 400 ? 0 : 1);
    EXPECT_EQ(saves.size(), c.written ? 1u : 0u);
    EXPECT_EQ(stored, c.written ? "{\"n\":6}" : "{\"n\":5}");
    EXPECT_EQ(savingPageOf(*store), "A");
  }
  // The other rules of a save come first: a beacon whose body is plain text is refused.
  const std::string named = prefix + "progress?" + a + "&save=7";
  // The query is good and number 7 is new, so the plain-text type alone causes the refusal; in the
  // next request it is the absent origin.
  EXPECT_EQ(
      send("POST", named, {{"Origin", origin}, {"Content-Type", "text/plain;charset=UTF-8"}}, "{}")
          .status,
      403);
  EXPECT_EQ(send("POST", named, {{"Content-Type", "application/json"}}, "{}").status, 403);
  // The last case of the loop was refused, so the file still holds the text of its preparing save.
  EXPECT_EQ(stored, "{\"n\":5}");
}

// The content is left as it was and its recorded checksum is altered, so the archive still opens
// and the damage shows when the entry is read.
TEST_F(Handler, DamagedArchiveEntryIsA500) {
  auto bytes = testing::archiveOf({{"index.html", "<html>"}});
  // 0x02014b50 marks an entry in the zip's central directory, and its CRC-32 begins 16 bytes after
  // the start of that mark. Flipping one bit is enough to make it disagree with the data.
  bytes[testing::findSignature(bytes, 0x02014b50) + 16] ^= 1;  // CRC
  const ZipReader damaged = *ZipReader::open(bytes);
  // Points at a local reader, which lives until the request is done. Other tests are not affected,
  // because each one gets a fixture object of its own.
  ctx.z = &damaged;
  EXPECT_EQ(get("").status, 500);
}

}  // namespace
}  // namespace zarvel
