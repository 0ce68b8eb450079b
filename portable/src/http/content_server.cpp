/*
 * Fills in a caller's reply from bytes already in memory. Preconditions come first and may end it
 * with 412 or 304; then the media type is settled, the Range header becomes a decision, and the
 * body is the whole content, one slice or a multipart. Content-Length is measured on the finished
 * body, which HEAD then drops, so both methods share one path.
 */
#include "http/content_server.h"

#include "http/byte_ranges.h"
#include "http/media_sniff.h"
#include "http/media_type.h"
#include "text/trim_blanks.h"

namespace zarvel {
namespace {

// True when a comma-separated list of entity tags holds "*".
bool listHasStar(std::string_view list) {
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a further comma, find gives npos and substr takes the whole rest, so the last item
    // is tested before the loop ends.
    if (trimBlanks(list.substr(0, comma)) == "*") return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

void withoutContent(Response& reply, int status) {
  reply.status = status;
  reply.removeHeader("Content-Type");
  reply.removeHeader("Content-Encoding");
  reply.removeHeader("Content-Length");
  reply.body.clear();
}

// The end position is inclusive, hence the - 1: start 0 and length 5 of 10 bytes give "bytes
// 0-4/10". A range must hold at least one byte, or the subtraction names a position before its
// start.
std::string contentRange(const ByteRange& r, std::size_t size) {
  return "bytes " + std::to_string(r.start) + "-" + std::to_string(r.start + r.length - 1) + "/" +
         std::to_string(size);
}

// A boundary that occurs in none of the parts, so that no part can end the body early.
std::string boundaryFor(const std::string& bytes, const std::vector<ByteRange>& ranges) {
  // Ends because finite content cannot hold every numbered boundary; usually n = 0 serves.
  for (unsigned n = 0;; ++n) {
    const std::string boundary = "zarvel-byteranges-" + std::to_string(n);
    bool clash = false;
    for (const ByteRange& r : ranges)
      clash = clash || std::string_view(bytes).substr(r.start, r.length).find(boundary) !=
                           std::string_view::npos;
    if (!clash) return boundary;
  }
}

std::string multipart(const std::string& bytes, const std::vector<ByteRange>& ranges,
                      std::string_view type, const std::string& boundary) {
  std::string body;
  for (const ByteRange& r : ranges) {
    body += "--" + boundary + "\r\nContent-Type: ";
    body += type;
    body += "\r\nContent-Range: " + contentRange(r, bytes.size()) + "\r\n\r\n";
    body.append(bytes, r.start, r.length);
    body += "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

}  // namespace

std::string mediaTypeOf(std::string_view name, std::string_view bytes,
                        const MediaTypeLookup& systemMediaType) {
  if (const std::string_view ext = extensionOf(name); !ext.empty()) {
    // An empty std::function would throw when called, so the system lookup is optional.
    if (systemMediaType)
      if (std::string type = systemMediaType(ext); !type.empty()) return type;
    if (const std::string_view type = builtinMediaType(ext); !type.empty())
      return std::string(type);
  }
  return std::string(sniffMediaType(bytes));
}

void serveContent(const Request& request, std::string_view name, std::string bytes,
                  const MediaTypeLookup& systemMediaType, Response& reply) {
  const bool head = request.method == "HEAD";
  // No validator exists, so only "*" can match (RFC 7232, section 6 order).
  if (!request.header("If-Match").empty() && !listHasStar(request.header("If-Match")))
    return withoutContent(reply, 412);
  if (listHasStar(request.header("If-None-Match"))) return withoutContent(reply, 304);

  // A copy, not a view: setHeader may replace the header's string, and the parts of a multipart
  // reply still need this type after the reply's own Content-Type has become multipart/byteranges.
  std::string type(reply.header("Content-Type"));
  if (type.empty()) {
    type = mediaTypeOf(name, bytes, systemMediaType);
    reply.setHeader("Content-Type", type);
  }
  reply.setHeader("Accept-Ranges", "bytes");
  const bool encoded = !reply.header("Content-Encoding").empty();

  // If-Range names a validator or a date, neither of which this reply has: send it whole.
  const RangeDecision d = request.hasHeader("If-Range")
                              ? RangeDecision{}
                              : decideRanges(request.header("Range"), bytes.size());
  reply.status = 200;
  if (d.outcome == RangeOutcome::unsatisfiable) {
    // Must come before the two headers below, as it removes Content-Length.
    withoutContent(reply, 416);
    reply.setHeader("Content-Range", "bytes */" + std::to_string(bytes.size()));
    reply.setHeader("Content-Length", "0");
    return;
  }
  if (d.outcome == RangeOutcome::partial && d.ranges.size() == 1) {
    reply.status = 206;
    reply.setHeader("Content-Range", contentRange(d.ranges[0], bytes.size()));
    reply.body = bytes.substr(d.ranges[0].start, d.ranges[0].length);
  } else if (d.outcome == RangeOutcome::partial) {
    reply.status = 206;
    const std::string boundary = boundaryFor(bytes, d.ranges);
    reply.setHeader("Content-Type", "multipart/byteranges; boundary=" + boundary);
    reply.body = multipart(bytes, d.ranges, type, boundary);
  } else {
    reply.body = std::move(bytes);
  }
  // Measured before HEAD empties the body, so that HEAD reports the length a GET would send.
  if (!encoded) reply.setHeader("Content-Length", std::to_string(reply.body.size()));
  if (head) reply.body.clear();
}

}  // namespace zarvel
