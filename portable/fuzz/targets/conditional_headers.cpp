// The content server's conditional and range answers, against a plain reading: the conditions
// first (only "*" can match, there being no validator), then If-Range, then the ranges, with
// multipart bodies taken apart as a client would. HEAD must give the headers of GET.
// Input: a first line "GET" or "HEAD" (with " gz": an encoded file, as ".gz" is sent), the
// request's header lines, an empty line, then the file.
#include <string>

#include "fuzz_check.h"
#include "http/content_server.h"
#include "reference_ranges.h"
#include "request_text.h"

using namespace zarvel;

namespace {

// An element counts only when it is exactly "*" once its blanks are trimmed, so a list of "a" and
// * is true, while "a*" alone or an empty list is false.
bool listHasStar(std::string_view list) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    // Without a further comma, `comma - start` is still at least the remaining length, so substr
    // clamps it and takes the last element whole.
    if (fuzz::trimBlanks(list.substr(start, comma - start)) == "*") return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

// The last position is inclusive, hence the minus one: start 0 and length 5 in a 10-byte file give
// "bytes 0-4/10". The length must be at least 1.
std::string contentRange(const ByteRange& r, std::size_t size) {
  return "bytes " + std::to_string(r.start) + "-" + std::to_string(r.start + r.length - 1) + "/" +
         std::to_string(size);
}

// The parts of a multipart/byteranges body as a client finds them: each delimiter is CRLF,
// "--" and the boundary (the first may open the body), the last one followed by "--".
void expectParts(std::string_view body, std::string_view boundary, std::string_view type,
                 const std::vector<ByteRange>& ranges, std::string_view file) {
  const std::string delimiter = "\r\n--" + std::string(boundary);
  std::string_view rest = body;
  // The body may open without the CRLF, so the delimiter's first two characters are left out here
  // and in the removal below. A failed expectation aborts, so the removals can rely on the text
  // just checked.
  fuzz::expect(rest.starts_with(delimiter.substr(2)),
               "multipart body does not open with --boundary");
  rest.remove_prefix(delimiter.size() - 2);
  for (const ByteRange& r : ranges) {
    fuzz::expect(rest.starts_with("\r\n"), "part header");
    rest.remove_prefix(2);
    const std::size_t headEnd = rest.find("\r\n\r\n");
    fuzz::expect(headEnd != std::string_view::npos, "part without a header end");
    const std::string head(rest.substr(0, headEnd));
    // The whole head is compared, so an added, missing or reordered header line fails too.
    fuzz::expect(head == "Content-Type: " + std::string(type) +
                             "\r\nContent-Range: " + contentRange(r, file.size()),
                 "part header", head);
    rest.remove_prefix(headEnd + 4);
    const std::size_t next = rest.find(delimiter);
    fuzz::expect(next != std::string_view::npos, "part without its delimiter");
    fuzz::expect(rest.substr(0, next) == file.substr(r.start, r.length),
                 "a part is not its range (the boundary occurs in it?)");
    // What is left starts with CRLF when another part follows and with "--" after the last one;
    // the loop's first check and the final comparison depend on this.
    rest.remove_prefix(next + delimiter.size());
  }
  fuzz::expect(rest == "--\r\n", "multipart body end");
}

Response serve(std::string method, const HeaderList& headers, std::string_view file, bool encoded) {
  Request request;
  request.method = std::move(method);
  request.headers = headers;
  Response reply;
  // An encoded file has its type and encoding set on the reply before serveContent runs; the
  // caller later expects no Content-Length for it.
  if (encoded) {
    reply.setHeader("Content-Type", "application/json");
    reply.setHeader("Content-Encoding", "gzip");
  }
  serveContent(request, "file", std::string(file), nullptr, reply);
  return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const fuzz::RequestText in = fuzz::readRequestText(fuzz::asText(data, size));
  const bool encoded = in.firstLine.ends_with(" gz");
  const std::string method = in.firstLine.starts_with("HEAD") ? "HEAD" : "GET";
  // Holds the headers only so that the reference can look them up by name; this request is not
  // served.
  Request asked;
  asked.headers = in.headers;
  const std::string_view file = in.body;

  const Response got = serve(method, in.headers, file, encoded);
  // Matching the headers against a GET of the same input lets a HEAD run stop before the body
  // checks further down.
  if (method == "HEAD") {
    const Response get = serve("GET", in.headers, file, encoded);
    fuzz::expect(got.status == get.status && got.headers == get.headers, "HEAD differs from GET");
    fuzz::expect(got.body.empty(), "HEAD with a body");
  }

  const std::string_view ifMatch = asked.header("If-Match");
  int status = 200;
  // Stays as constructed when a condition decides or If-Range is present. A Range sent with
  // If-Range is therefore expected to bring the whole file with 200.
  RangeDecision ranges;
  if (!ifMatch.empty() && !listHasStar(ifMatch))
    status = 412;
  else if (listHasStar(asked.header("If-None-Match")))
    status = 304;
  else if (!asked.hasHeader("If-Range"))
    ranges = fuzz::referenceRanges(asked.header("Range"), file.size());
  if (status == 200 && ranges.outcome == RangeOutcome::unsatisfiable) status = 416;
  if (status == 200 && ranges.outcome == RangeOutcome::partial) status = 206;
  fuzz::expect(got.status == status, "status", std::to_string(got.status));

  if (status == 412 || status == 304) {
    fuzz::expect(got.body.empty() && got.header("Content-Type").empty() &&
                     got.header("Content-Encoding").empty() && got.header("Content-Length").empty(),
                 "a condition's refusal carries content");
    return 0;
  }
  if (status == 416) {
    fuzz::expect(got.header("Content-Range") == "bytes */" + std::to_string(file.size()),
                 "416 Content-Range");
    fuzz::expect(got.body.empty() && got.header("Content-Length") == "0", "416 with content");
    return 0;
  }
  fuzz::expect(got.header("Accept-Ranges") == "bytes", "Accept-Ranges");
  fuzz::expect(!got.header("Content-Type").empty(), "no Content-Type");
  if (method == "HEAD") return 0;
  if (encoded)
    fuzz::expect(got.header("Content-Length").empty(), "a Content-Length on an encoded file");
  else
    fuzz::expect(got.header("Content-Length") == std::to_string(got.body.size()), "Content-Length");

  if (status == 200) {
    fuzz::expect(got.body == file, "the whole file");
  } else if (ranges.ranges.size() == 1) {
    fuzz::expect(got.header("Content-Range") == contentRange(ranges.ranges[0], file.size()),
                 "Content-Range");
    fuzz::expect(got.body == file.substr(ranges.ranges[0].start, ranges.ranges[0].length),
                 "the range's bytes");
  } else {
    const std::string_view type = got.header("Content-Type");
    constexpr std::string_view multipart = "multipart/byteranges; boundary=";
    fuzz::expect(type.starts_with(multipart), "multipart type", type);
    // The multipart type stands where the file's own would be, so a GET without headers supplies
    // the type that each part must carry.
    const Response whole = serve("GET", {}, file, encoded);
    expectParts(got.body, type.substr(multipart.size()), whole.header("Content-Type"),
                ranges.ranges, file);
  }
  return 0;
}
