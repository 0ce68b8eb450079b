// The request handler over a fixed archive and a progress store in memory, against a plain
// reading of its rules: the gate, the routes, the progress checks, the renewals and what the
// store holds afterwards. Input: a request as text ("METHOD TARGET HTTP/1.1", header lines, an
// empty line, the body); the launcher's host is 127.0.0.1:49152 and its prefix the one below.
// Each input is the first save of its page load, so any well-formed sequence number is new.
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "http/request_target.h"
#include "progress/save_names.h"
#include "request_text.h"
#include "routes/handle_request.h"
#include "text/json_validity.h"
#include "zip_writer.h"

using namespace zarvel;

namespace {

const std::string host = "127.0.0.1:49152";
// Built from `host`, so it must stay below it: globals of one source file are initialized in
// order.
const std::string origin = "http://" + host;
const std::string prefix = "/0123456789abcdef0123456789abcdef0123456789abcdef/";
const std::string initialProgress = "{\"index\":3}";
// The page that saves when the request comes; any other well-formed id is an earlier page.
const std::string savingPageId = "5a7e";

// Also the reference for the file routes: expected() looks names up here. Contents with NUL bytes
// need an explicit length, since a string built from the bare literal would end at the first NUL,
// which for the wasm entry means empty.
const std::map<std::string, std::string> files = {
    {"index.html", "<!doctype html><title>t</title>"},
    {"app.js", "import './main.js';"},
    {"canvaskit/canvaskit.wasm", std::string("\0asm\1\0\0\0", 8)},
    {"favicon.ico", std::string("\0\0\1\0", 4)},
    {"assets/NOTICES", "notices"},
    {"assets/assets/data.gz", std::string("\x1F\x8B\x08\0gzipped", 11)},
};

// Built on the first call and kept for the whole run, so the returned reference stays valid for
// the reader opened over it.
const std::vector<std::uint8_t>& archive() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<ZipEntry> entries;
    for (const auto& [name, content] : files) entries.push_back({name, content});
    return *writeZip(entries);
  }();
  return bytes;
}

// The order matters: the first three headers of a reply past the gate are compared with this list
// position by position.
const HeaderList security = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Content-Security-Policy",
     "default-src 'self' blob: data:; connect-src 'self' blob: data:; style-src 'self' "
     "'unsafe-inline'; script-src 'self' blob: 'unsafe-inline' 'wasm-unsafe-eval'; "
     "frame-ancestors 'none'; base-uri 'none'"},
};

enum class Kind { pastGate, gate, unread };  // unread: refused before the gate, no headers

struct Expected {
  int status = 0;  // 0: a file reply, judged apart
  Kind kind = Kind::pastGate;
  // The values passed to ctx.renew, in call order; an empty list means that the request must renew
  // nothing.
  std::vector<std::int64_t> renewals;
  bool saves = false;
  // Checked in one direction only: true demands that the reply closes the connection, false
  // demands nothing.
  bool close = false;
};

Expected reply(int status, Kind kind = Kind::pastGate) {
  Expected e;
  e.status = status;
  e.kind = kind;
  return e;
}

// One to 64 lower-case hex digits: "5a7e" passes, while "5A7E" and an empty id do not.
bool wellFormedPageId(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// What a request names by a header or by a query parameter: refused when the query names it
// twice or the two differ.
struct Named {
  bool present = false;
  std::string value;
  bool refused = false;
};

// Reads the raw target, so nothing is percent-decoded. With parameter "page", the target
// "/p?page=5a7e#x" gives "5a7e". A header with the same value is accepted beside it, but
// "page=5a7e&page=5a7e" is refused although both values agree.
Named namedBy(const Request& request, const std::string& target, std::string_view header,
              const std::string& parameter) {
  Named byHeader;
  if (request.hasHeader(header)) byHeader = {true, std::string(request.header(header))};
  const std::size_t mark = target.find('?');
  if (mark == std::string::npos) return byHeader;
  // The query ends at a '#'. Without one, the count is still larger than what remains, and substr
  // clamps it.
  const std::string query = target.substr(mark + 1, target.find('#', mark) - mark - 1);
  std::vector<std::string> values;
  std::size_t at = 0;
  // The `<=` admits an empty last field; the loop still ends, because `at` becomes one more than
  // the size after the last field.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string field = query.substr(at, end - at);
    // A bare name counts as given with an empty value, so "page" without '=' is present and fails
    // the id check later.
    if (field == parameter) values.push_back("");
    if (field.starts_with(parameter + "=")) values.push_back(field.substr(parameter.size() + 1));
    at = end + 1;
  }
  if (values.empty()) return byHeader;
  if (values.size() > 1 || (byHeader.present && byHeader.value != values[0]))
    return {true, "", true};
  return {true, values[0]};
}

// The order of the checks is part of the rules, as the first one that fails decides the status. A
// request with both a wrong host and a bad escape is expected to get the gate's 404, not 400.
Expected expected(const std::string& method, const std::string& rawTarget, const Request& request,
                  std::string_view body) {
  const RequestTarget target = parseRequestTarget(rawTarget);
  // A host inside the target itself takes precedence over the Host header.
  const std::string_view named =
      target.host ? std::string_view(*target.host) : request.header("Host");
  if (named != host || !target.path.starts_with(prefix) ||
      (request.hasHeader("Origin") && request.header("Origin") != origin))
    return reply(404, Kind::gate);
  if (target.badEscape) return reply(400);
  const std::string rest = target.path.substr(prefix.size());
  const bool closing = rest == "close" && method == "POST";
  // The close signal of a beacon names its page in its body.
  const bool idInBody = closing && !request.hasHeader("X-Zarvel-Page");
  // The size is judged before the id's form, because only this refusal must also close the
  // connection.
  if (idInBody && body.size() > pageIdLimit) {
    Expected e = reply(400);
    e.close = true;
    return e;
  }
  // An empty beacon body names no page, which is no error: the close is then treated like one from
  // the saving page.
  const bool hasPageId = request.hasHeader("X-Zarvel-Page") || (idInBody && !body.empty());
  const std::string_view pageId = idInBody ? body : request.header("X-Zarvel-Page");
  const bool badPageId = hasPageId && !wellFormedPageId(pageId);
  const bool earlierPage = hasPageId && !badPageId && pageId != savingPageId;
  Expected e;
  if (closing) {
    if (badPageId) return reply(400);
    e = reply(204);
    // A close from an earlier page still gets 204 but must not renew, so it cannot affect the page
    // that is open now.
    if (!earlierPage) e.renewals = {25};
  } else if (rest == "progress") {
    // An earlier page may still read the progress. HEAD is not let in here and ends in the 403
    // below.
    if (method == "GET") return reply(badPageId ? 400 : 200);
    // The gate accepts a request without an Origin; a save must have one, and the gate has already
    // compared its value.
    if (method != "POST" || !request.hasHeader("Origin") ||
        request.header("Content-Type") != "application/json")
      return reply(403);
    // A beacon's save names its page and number in the query instead of the headers.
    const Named page = namedBy(request, rawTarget, "X-Zarvel-Page", "page");
    const Named sequence = namedBy(request, rawTarget, "X-Zarvel-Save", "save");
    if (page.refused || sequence.refused) return reply(400);
    // Accepts 1 to 9007199254740991 (2^53 - 1) without leading zeros. The order protects the
    // conversion: emptiness is tested before the first character is read, and the 16-character
    // limit and the digit test come before stoull, which would otherwise throw on bad or huge
    // input.
    const bool badSequence =
        sequence.present &&
        (sequence.value.empty() || sequence.value[0] == '0' || sequence.value.size() > 16 ||
         sequence.value.find_first_not_of("0123456789") != std::string::npos ||
         std::stoull(sequence.value) > 9007199254740991ull);
    if ((page.present && !wellFormedPageId(page.value)) || badSequence) return reply(400);
    const bool earlierSaver = page.present && page.value != savingPageId;
    // Size, then syntax, then page: a malformed body from an earlier page gets 400, not 409.
    if (body.size() > progressBodyLimit) {
      e = reply(400);
      e.close = true;
    } else if (!isValidJson(body)) {
      e = reply(400);
    } else if (earlierSaver) {
      e = reply(409);
    } else {
      e = reply(204);
      e.saves = true;
    }
  } else if (method != "GET" && method != "HEAD") {
    e = reply(405);
  } else if (rest == "ping") {
    if (badPageId) return reply(400);
    // A second start's challenge: 64 lower-case hex digits, else refused.
    if (request.hasHeader("X-Zarvel-Challenge")) {
      const std::string_view c = request.header("X-Zarvel-Challenge");
      if (c.size() != 64 || c.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return reply(400);
    }
    e = reply(earlierPage ? 409 : 204);
    if (!earlierPage) e.renewals = {1800};
  } else {
    // The empty name stands for index.html and renews; asking for "index.html" by name gives the
    // same file without a renewal. A GET of "close" also lands here and gets 404, as no such file
    // exists.
    e = reply(files.contains(rest.empty() ? "index.html" : rest) ? 0 : 404);
    if (rest.empty()) e.renewals = {1800};
  }
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  // The archive is opened once for all inputs, while the store and context below are rebuilt each
  // time, so no progress or renewal carries over.
  static const ZipReader z = *ZipReader::open(archive());
  const fuzz::RequestText in = fuzz::readRequestText(fuzz::asText(data, size));

  std::optional<std::string> stored = initialProgress;
  std::vector<std::int64_t> renewals;
  int saves = 0;
  ProgressOs os;
  os.save = [&](const std::string&, std::string_view bytes) -> Status {
    ++saves;
    stored = std::string(bytes);
    return Status::success();
  };
  os.readFile = [&](const std::string&, std::size_t limit) -> Result<std::string> {
    if (!stored) return Failure{"no such file", 2, true};
    // A file over the limit is a failure, not a shortened text.
    if (stored->size() > limit) return Failure{"too large", 27, false, true};
    return *stored;
  };
  // Returns at once, so a wait asked for by the store costs the run no time.
  os.sleepMs = [](int) {};
  ProgressStore store("progress.json", os);
  // Must come before the request: this read makes savingPageId the page whose saves are accepted.
  // The text it delivers is not needed.
  store.read(savingPageId, [](std::optional<std::string>) {});
  HandlerContext ctx;
  ctx.host = host;
  ctx.prefix = prefix;
  ctx.origin = origin;
  ctx.renew = [&](std::int64_t s) { renewals.push_back(s); };
  ctx.store = &store;
  ctx.z = &z;
  ctx.systemMediaType = [](std::string_view) { return std::string(); };
  ctx.prove = [](std::string_view challenge) { return std::optional<std::string>(challenge); };

  Request request;
  // "GET /x HTTP/1.1" gives method "GET" and target "/x". A line without a space becomes the
  // method as a whole, with an empty target.
  const std::size_t space = in.firstLine.find(' ');
  request.method = std::string(in.firstLine.substr(0, space));
  const std::string_view afterMethod =
      space == std::string_view::npos ? std::string_view() : in.firstLine.substr(space + 1);
  request.target = std::string(afterMethod.substr(0, afterMethod.find(' ')));
  request.headers = in.headers;
  int bodyReads = 0;
  request.readBody = [&](std::size_t limit) -> std::optional<std::string> {
    ++bodyReads;
    if (in.body.size() > limit) return std::nullopt;
    return std::string(in.body);
  };

  // Copied before the handler runs, since a save replaces `stored`.
  const std::string before = *stored;
  const Expected want = expected(request.method, request.target, request, in.body);
  int replies = 0;
  Response got;
  handleRequest(ctx, request, [&](Response&& r) {
    ++replies;
    got = std::move(r);
  });
  fuzz::expect(replies == 1, "not exactly one reply");
  fuzz::expect(store.lockIsFree(), "the progress lock is still held");
  fuzz::expect(bodyReads <= 1, "the body was read twice");

  const bool head = request.method == "HEAD";
  if (want.status != 0)
    fuzz::expect(got.status == want.status, "status", std::to_string(got.status));
  else
    fuzz::expect(got.status == 200 || got.status == 206 || got.status == 304 || got.status == 412 ||
                     got.status == 416,
                 "a file's status", std::to_string(got.status));
  fuzz::expect(renewals == want.renewals, "renewals");
  fuzz::expect((saves == 1) == want.saves && saves <= 1, "saves");
  fuzz::expect(*stored == (want.saves ? std::string(in.body) : before), "the stored progress");
  fuzz::expect(!want.close || got.close, "an oversized body left the connection open");
  if (head) fuzz::expect(got.body.empty(), "HEAD with a body");

  // The list is compared whole, so a security header here is a failure. The length 19 is that of
  // the body text with its newline, and HEAD must state it too.
  if (want.kind == Kind::gate) {
    fuzz::expect(got.headers == HeaderList{{"Content-Type", "text/plain; charset=utf-8"},
                                           {"X-Content-Type-Options", "nosniff"},
                                           {"Content-Length", "19"}},
                 "the gate's headers");
    if (!head) fuzz::expect(got.body == "404 page not found\n", "the gate's body");
    return 0;
  }
  if (want.kind == Kind::unread) {
    fuzz::expect(got.headers.empty() && got.body.empty(), "a bare refusal with content");
    return 0;
  }
  // The size test comes first so that `begin() + 3` stays within the list.
  fuzz::expect(got.headers.size() >= 3 &&
                   HeaderList(got.headers.begin(), got.headers.begin() + 3) == security,
               "the security headers do not come first");
  // Only a progress GET has an expected status of 200; file replies are marked 0.
  if (want.status == 200 && !head)
    fuzz::expect(got.body == (isValidJson(before) ? before : "{}"), "the progress text");
  const std::string name = [&] {
    const RequestTarget t = parseRequestTarget(request.target);
    return !t.badEscape && t.path.size() >= prefix.size() ? t.path.substr(prefix.size())
                                                          : std::string();
  }();
  // These headers can turn a file's 200 into another status. If-Range is not tested, because it
  // matters only together with Range.
  const bool plain = !request.hasHeader("Range") && !request.hasHeader("If-Match") &&
                     !request.hasHeader("If-None-Match");
  if (want.status == 0 && plain && !head) {
    fuzz::expect(got.status == 200, "a plain file request was not answered 200");
    // `at` finds the name, because expected() gives status 0 only for names in `files`.
    fuzz::expect(got.body == files.at(name.empty() ? "index.html" : name), "the file's bytes");
  }
  return 0;
}
