#include "routes/handle_request.h"

#include <optional>

#include "http/content_server.h"
#include "http/media_type.h"
#include "http/ping_proof.h"
#include "http/request_target.h"
#include "progress/save_names.h"
#include "routes/allowances.h"
#include "text/json_validity.h"

namespace zarvel {
namespace {

constexpr std::string_view contentSecurityPolicy =
    "default-src 'self' blob: data:; connect-src 'self' blob: data:; style-src 'self' "
    "'unsafe-inline'; script-src 'self' blob: 'unsafe-inline' 'wasm-unsafe-eval'; "
    "frame-ancestors 'none'; base-uri 'none'";

// The request headers that carry a page's id and number a page load's saves.
constexpr std::string_view pageIdHeader = "X-Zarvel-Page";
constexpr std::string_view saveSequenceHeader = "X-Zarvel-Save";
// Numbers a page load's pings and close signals in one count, in a header or, for a beacon, in
// the query ("close?signal=N").
constexpr std::string_view signalHeader = "X-Zarvel-Signal";

// A progress read that still fails after its retries is never answered "{}": the page's next
// save would wipe the progress. It is answered 503, which the page waits out.
constexpr std::string_view retryAfterSeconds = "1";

Response withSecurityHeaders() {
  Response r;
  r.headers = {{"Cache-Control", "no-store"},
               {"X-Content-Type-Options", "nosniff"},
               {"Content-Security-Policy", std::string(contentSecurityPolicy)}};
  return r;
}

Response& withBody(Response& r, std::string body) {
  r.setHeader("Content-Length", std::to_string(body.size()));
  r.body = std::move(body);
  return r;
}

Response notFound(Response r = {}) {
  r.status = 404;
  r.setHeader("Content-Type", "text/plain; charset=utf-8");
  r.setHeader("X-Content-Type-Options", "nosniff");
  return std::move(withBody(r, "404 page not found\n"));
}

Response& status(Response& r, int code) {
  r.status = code;
  return r;
}

bool passesGate(const HandlerContext& ctx, const Request& request, const RequestTarget& target) {
  const std::string_view host =
      target.host ? std::string_view(*target.host) : request.header("Host");
  if (host != ctx.host) return false;
  if (!target.path.starts_with(ctx.prefix)) return false;
  return !request.hasHeader("Origin") || request.header("Origin") == ctx.origin;
}

// The page id a request carries: nullopt without the header.
std::optional<std::string_view> pageIdOf(const Request& request) {
  if (!request.hasHeader(pageIdHeader)) return std::nullopt;
  return request.header(pageIdHeader);
}

bool hasBadPageId(const std::optional<std::string_view>& id) {
  return id && !isWellFormedPageId(*id);
}

// A page that is not the saving page: its saves are refused and its pings told so.
bool isSupersededPage(const HandlerContext& ctx, const std::optional<std::string_view>& id) {
  return id && !ctx.store->isSavingPage(*id);
}

// One of a request's names, such as a save's page or number: from its header, or from the query
// of a request sent as a beacon, which cannot set headers ("progress?page=ID&save=N"). A query
// value is taken as it stands, as none needs an escape. nullopt when neither names it; a failure
// when the query names it twice or differs from the header.
Result<std::optional<std::string_view>> nameOf(const Request& request, std::string_view header,
                                               std::string_view parameter) {
  std::optional<std::string_view> named;
  if (request.hasHeader(header)) named = request.header(header);
  const std::string_view target = request.target;
  const std::size_t mark = target.find('?');
  if (mark == std::string_view::npos) return named;
  std::string_view query = target.substr(mark + 1);
  query = query.substr(0, query.find('#'));
  std::optional<std::string_view> queried;
  for (;;) {
    const std::size_t end = query.find('&');
    const std::string_view field = query.substr(0, end);
    const std::size_t equals = field.find('=');
    if (field.substr(0, equals) == parameter) {
      if (queried) return Failure{"named twice in the query"};
      queried = equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  if (!queried) return named;
  if (named && *named != *queried) return Failure{"the header and the query differ"};
  return queried;
}

// A number a request carries, as a save's sequence number or a signal's: nullopt when it has
// none, a failure for a malformed one. Both count from 1 up, in the same form.
Result<std::optional<std::uint64_t>> numberOf(const Request& request, std::string_view header,
                                              std::string_view parameter) {
  const Result<std::optional<std::string_view>> text = nameOf(request, header, parameter);
  if (!text.ok()) return text.failure();
  if (!*text) return std::optional<std::uint64_t>{};
  const std::optional<std::uint64_t> number = parseSaveSequence(**text);
  if (!number) return Failure{"malformed number"};
  return number;
}

// The store's lock is held for the read of a GET, reply included, and for the write of a POST
// only: a POST whose body trickles in holds up no other request.
void progress(const HandlerContext& ctx, Request& request, Response r, const ReplyWriter& reply) {
  if (request.method == "GET") {
    const std::optional<std::string_view> pageId = pageIdOf(request);
    if (hasBadPageId(pageId)) return reply(std::move(status(r, 400)));
    return ctx.store->read(pageId, [&](std::optional<std::string> text) {
      if (!text) {
        r.setHeader("Retry-After", std::string(retryAfterSeconds));
        return reply(std::move(status(r, 503)));
      }
      r.setHeader("Content-Type", "application/json");
      reply(std::move(withBody(status(r, 200), std::move(*text))));
    });
  }
  if (request.method != "POST" || !request.hasHeader("Origin") ||
      request.header("Origin") != ctx.origin ||
      request.header("Content-Type") != "application/json")
    return reply(std::move(status(r, 403)));
  const Result<std::optional<std::string_view>> saver = nameOf(request, pageIdHeader, "page");
  const Result<std::optional<std::uint64_t>> sequence =
      numberOf(request, saveSequenceHeader, "save");
  if (!saver.ok() || hasBadPageId(*saver) || !sequence.ok())
    return reply(std::move(status(r, 400)));

  const std::optional<std::string> body =
      request.readBody ? request.readBody(progressBodyLimit) : std::nullopt;
  if (!body) {
    // The rest of an oversized or broken body cannot be told from the next request.
    r.close = true;
    return reply(std::move(status(r, 400)));
  }
  if (!isValidJson(*body)) return reply(std::move(status(r, 400)));
  switch (ctx.store->save(*saver, *sequence, *body)) {
    case SaveOutcome::written:
      return reply(std::move(status(r, 204)));
    case SaveOutcome::refused:
      return reply(std::move(status(r, 409)));
    case SaveOutcome::failed:
      break;
  }
  reply(std::move(status(r, 500)));
}

// The page's closing signal names the page in its header, or, sent as a beacon, which carries no
// headers of its own, in its body.
void closing(const HandlerContext& ctx, Request& request, Response r, const ReplyWriter& reply) {
  const Result<std::optional<std::uint64_t>> signal = numberOf(request, signalHeader, "signal");
  if (!signal.ok()) return reply(std::move(status(r, 400)));
  std::optional<std::string_view> pageId = pageIdOf(request);
  std::optional<std::string> body;
  if (!pageId) {
    body = request.readBody ? request.readBody(pageIdLimit) : std::nullopt;
    if (!body) {
      // The rest of an oversized or broken body cannot be told from the next request.
      r.close = true;
      return reply(std::move(status(r, 400)));
    }
    if (!body->empty()) pageId = *body;
  }
  if (hasBadPageId(pageId)) return reply(std::move(status(r, 400)));
  // An earlier window closing must not cut short the life of the window that saves.
  if (!isSupersededPage(ctx, pageId)) {
    ctx.renew(closingAllowanceSeconds);
    if (ctx.signals && pageId && *signal) ctx.signals->closed(*pageId, **signal);
  }
  reply(std::move(status(r, 204)));
}

// The four types the page depends on, whatever the system's table says.
void setFixedType(std::string_view extension, Response& r) {
  if (extension == ".gz") {
    r.setHeader("Content-Type", "application/json");
    r.setHeader("Content-Encoding", "gzip");
  } else if (extension == ".js") {
    r.setHeader("Content-Type", "application/javascript");
  } else if (extension == ".html") {
    r.setHeader("Content-Type", "text/html; charset=utf-8");
  } else if (extension == ".wasm") {
    r.setHeader("Content-Type", "application/wasm");
  }
}

// A refused client gets no connection to keep.
Response gateRefusal() {
  Response refused = notFound();
  refused.close = true;
  return refused;
}

}  // namespace

std::optional<Response> refusedAtGate(const HandlerContext& ctx, const Request& request) {
  if (passesGate(ctx, request, parseRequestTarget(request.target))) return std::nullopt;
  return gateRefusal();
}

void handleRequest(const HandlerContext& ctx, Request& request, const ReplyWriter& writer) {
  // HEAD gets the status and headers of GET, without the body.
  const ReplyWriter reply = [&](Response&& r) {
    if (request.method == "HEAD") r.body.clear();
    writer(std::move(r));
  };
  // The gate comes first, for a target that cannot be decoded too.
  const RequestTarget target = parseRequestTarget(request.target);
  if (!passesGate(ctx, request, target)) return reply(gateRefusal());

  Response r = withSecurityHeaders();
  if (target.badEscape) return reply(std::move(status(r, 400)));
  const std::string_view rest = std::string_view(target.path).substr(ctx.prefix.size());
  const std::string& method = request.method;

  if (rest == "close" && method == "POST") return closing(ctx, request, std::move(r), reply);
  if (rest == "progress") return progress(ctx, request, std::move(r), reply);
  if (method != "GET" && method != "HEAD") return reply(std::move(status(r, 405)));
  if (rest == "ping") {
    const std::optional<std::string_view> pageId = pageIdOf(request);
    const Result<std::optional<std::uint64_t>> signal = numberOf(request, signalHeader, "signal");
    if (hasBadPageId(pageId) || !signal.ok()) return reply(std::move(status(r, 400)));
    // A second start's challenge gets the proof that this is the launcher of the address file.
    if (request.hasHeader(challengeHeader)) {
      if (!isWellFormedChallenge(request.header(challengeHeader)))
        return reply(std::move(status(r, 400)));
      const std::optional<std::string> proof =
          ctx.prove ? ctx.prove(request.header(challengeHeader)) : std::nullopt;
      if (!proof) return reply(std::move(status(r, 500)));
      r.setHeader(proofHeader, *proof);
    }
    // A window that no longer saves learns so, and its pings do not keep the launcher alive:
    // once the saving window has closed, the launcher ends as if no other window were open.
    const bool superseded = isSupersededPage(ctx, pageId);
    const bool overtaken =
        ctx.signals && pageId && *signal && ctx.signals->sentBeforeClose(*pageId, **signal);
    if (!superseded && !overtaken) ctx.renew(pageAllowanceSeconds);
    return reply(std::move(status(r, superseded ? 409 : 204)));
  }

  std::string_view name = rest;
  if (name.empty()) {
    ctx.renew(pageAllowanceSeconds);
    name = "index.html";
  }
  EntryRead entry = ctx.z ? ctx.z->read(name) : EntryRead{};
  if (entry.status == EntryStatus::damaged) return reply(std::move(status(r, 500)));
  if (entry.status != EntryStatus::ok) return reply(notFound(std::move(r)));

  setFixedType(extensionOf(name), r);
  serveContent(request, name, std::move(entry.bytes), ctx.systemMediaType, r);
  reply(std::move(r));
}

}  // namespace zarvel
