#include "http/request_reader.h"

#include <algorithm>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>
#include <cstring>
#include <limits>

#include "text/trim_blanks.h"

namespace zarvel {

namespace beast = boost::beast;
namespace http = beast::http;
using ErrorCode = beast::error_code;
using Text = beast::string_view;

// The HTTP grammar itself. It is handed a complete header at once, so its verdict cannot depend
// on how the bytes arrived.
class RequestReader::Parser : public http::basic_parser<true> {
 public:
  explicit Parser(std::size_t fieldLimit) : fieldLimit_(fieldLimit) {
    header_limit(std::numeric_limits<std::uint32_t>::max());  // counted by the reader
    body_limit(boost::none);                                  // set when the body is read
  }

  Request request;
  int version = 11;
  std::string body;
  // Data bytes of the current chunk still to come; at 0 the next bytes are framing.
  std::uint64_t chunkLeft = 0;

 private:
  void on_request_impl(http::verb, Text method, Text target, int v, ErrorCode&) override {
    request.method = std::string(method);
    request.target = std::string(target);
    version = v;
  }
  void on_response_impl(int, Text, int, ErrorCode&) override {}
  void on_field_impl(http::field, Text name, Text value, ErrorCode& ec) override {
    if (is_header_done()) return;  // a trailer: nothing here reads one
    if (request.headers.size() == fieldLimit_) {
      ec = http::error::header_limit;
      return;
    }
    request.headers.emplace_back(std::string(name), std::string(value));
  }
  void on_header_impl(ErrorCode&) override {}
  void on_body_init_impl(const boost::optional<std::uint64_t>&, ErrorCode&) override {}
  std::size_t on_body_impl(Text part, ErrorCode&) override {
    body.append(part.data(), part.size());
    return part.size();
  }
  void on_chunk_header_impl(std::uint64_t size, Text, ErrorCode&) override { chunkLeft = size; }
  std::size_t on_chunk_body_impl(std::uint64_t, Text part, ErrorCode&) override {
    body.append(part.data(), part.size());
    chunkLeft -= std::min<std::uint64_t>(chunkLeft, part.size());
    return part.size();
  }
  void on_finish_impl(ErrorCode&) override {}

  std::size_t fieldLimit_;
};

namespace {

// Where the header scan stands in a line end.
enum LineEnd : int { inLine, afterCr, lineStart, blankLineCr };

std::size_t countOf(const HeaderList& headers, std::string_view name) {
  return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(), [&](const auto& h) {
    return beast::iequals(h.first, name);
  }));
}

// The last coding of the Transfer-Encoding fields is exactly "chunked". The parser's own test
// takes "chunked x" or "chunked" with bytes behind it for chunked as well.
bool endsInChunked(const HeaderList& headers) {
  std::string_view last;
  for (const auto& [name, value] : headers) {
    if (!beast::iequals(name, "Transfer-Encoding")) continue;
    for (std::string_view rest = value; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      const std::string_view coding = trimBlanks(rest.substr(0, comma));
      if (!coding.empty()) last = coding;
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
  }
  return beast::iequals(last, "chunked");
}

// A buffer larger than this is given back once it holds little.
constexpr std::size_t keptBufferBytes = 64 * 1024;
constexpr std::size_t smallestBufferBytes = 4096;

}  // namespace

RequestReader::RequestReader(const ReaderLimits& limits) : limits_(limits), now_(startRequest()) {}

RequestReader::Current RequestReader::startRequest() const {
  Current next;
  next.parser = std::make_unique<Parser>(limits_.headerFields);
  next.lineEnd = lineStart;
  return next;
}

RequestReader::~RequestReader() = default;

std::span<char> RequestReader::space(std::size_t most) {
  const std::size_t held = end_ - begin_;
  const std::size_t bound = limits_.bufferBytes();
  if (held >= bound) return {};
  most = std::min(most, bound - held);
  if (capacity_ - end_ < most) {
    if (begin_ > 0) {
      std::memmove(data_.get(), data_.get() + begin_, held);
      begin_ = 0;
      end_ = held;
    }
    if (capacity_ - end_ < most) {
      const std::size_t size =
          std::min(bound, std::max({capacity_ * 2, end_ + most, smallestBufferBytes}));
      std::unique_ptr<char[]> grown(new char[size]);
      if (end_ > 0) std::memcpy(grown.get(), data_.get(), end_);  // no buffer yet at first
      data_ = std::move(grown);
      capacity_ = size;
    }
  }
  return {data_.get() + end_, most};
}

void RequestReader::received(std::size_t n) { end_ += std::min(n, capacity_ - end_); }

RequestReader::Step RequestReader::refuse(Refusal why) {
  now_.refusal = why;
  return Step::refused;
}

RequestReader::Step RequestReader::readHeader() {
  if (now_.refusal != Refusal::none) return Step::refused;
  if (now_.headerDone) return Step::done;
  // Every byte counts toward the limit, the request line included, and the scan goes byte by
  // byte: the cut falls at the same place whatever the reads were.
  const char* bytes = data_.get() + begin_;
  const std::size_t held = end_ - begin_;
  for (; now_.scanned < held; ++now_.scanned) {
    if (now_.scanned == limits_.headerBytes) break;
    const char c = bytes[now_.scanned];
    if (c == '\r') {
      if (now_.lineEnd == afterCr || now_.lineEnd == blankLineCr) return refuse(Refusal::malformed);
      now_.lineEnd = now_.lineEnd == lineStart ? blankLineCr : afterCr;
    } else if (c == '\n') {
      if (now_.lineEnd == blankLineCr) return parseHeader(now_.scanned + 1);
      if (now_.lineEnd != afterCr) return refuse(Refusal::malformed);
      now_.lineEnd = lineStart;
    } else {
      if (now_.lineEnd == afterCr || now_.lineEnd == blankLineCr) return refuse(Refusal::malformed);
      now_.lineEnd = inLine;
    }
  }
  return now_.scanned < limits_.headerBytes ? Step::more : refuse(Refusal::tooLarge);
}

RequestReader::Step RequestReader::parseHeader(std::size_t length) {
  ErrorCode ec;
  const std::size_t used =
      now_.parser->put(boost::asio::const_buffer(data_.get() + begin_, length), ec);
  if (ec == http::error::header_limit) return refuse(Refusal::tooLarge);
  if (ec || !now_.parser->is_header_done() || used != length) return refuse(Refusal::malformed);
  begin_ += length;
  const Request& r = now_.parser->request;
  // RFC 9112: one Host only, and a request body is framed by chunked or by its length. In
  // HTTP/1.0 a transfer coding means faulty framing.
  const bool coded = r.hasHeader("Transfer-Encoding");
  if (countOf(r.headers, "Host") > 1 ||
      (coded &&
       (!now_.parser->chunked() || !endsInChunked(r.headers) || now_.parser->version < 11)))
    return refuse(Refusal::malformed);
  now_.headerDone = true;
  now_.headerLength = length;
  shrink();
  return Step::done;
}

Request& RequestReader::request() { return now_.parser->request; }
bool RequestReader::http10() const { return now_.parser->version < 11; }
bool RequestReader::keepAlive() const { return now_.parser->keep_alive(); }
std::optional<std::uint64_t> RequestReader::contentLength() const {
  const auto length = now_.parser->content_length();
  if (!length) return std::nullopt;
  return *length;
}

RequestReader::Step RequestReader::readBody(std::size_t limit) {
  if (!now_.headerDone || now_.bodyRefused) return Step::refused;
  if (now_.parser->is_done()) return Step::done;
  if (const auto length = contentLength(); length && *length > limit) {
    now_.bodyRefused = true;
    return Step::refused;
  }
  if (!now_.bodyStarted) {
    now_.bodyStarted = true;
    now_.parser->body_limit(limit);
    now_.parser->eager(true);
  }
  const std::uint64_t rawLimit = std::uint64_t{limit} + limits_.framingBytes;
  // The parser's verdict on a chunk's size line or trailer can depend on how much follows it
  // (a quote left open in an extension runs on to the end of what it is given). So a chunked
  // body is offered one byte more at a time, as if each had arrived alone: the same bytes get
  // the same verdict however they came.
  // The parser takes a bare LF for part of a chunk line and waits on; a line of the framing
  // ends with CRLF as the header's lines do, so a bare one is refused as soon as it comes.
  const bool chunked = now_.parser->chunked();
  while (!now_.parser->is_done() && now_.offered < end_ - begin_ &&
         now_.bodyRaw + now_.offered <= rawLimit) {
    if (chunked) {
      const char c = data_[begin_ + now_.offered];
      if (now_.parser->chunkLeft == 0) {
        if (c == '\n' && !now_.framingCr) {
          now_.bodyRefused = true;
          return Step::refused;
        }
        now_.framingCr = c == '\r';
      }
    }
    now_.offered = chunked ? now_.offered + 1 : end_ - begin_;
    ErrorCode ec;
    const std::size_t used =
        now_.parser->put(boost::asio::const_buffer(data_.get() + begin_, now_.offered), ec);
    begin_ += used;
    now_.bodyRaw += used;
    now_.offered -= used;
    if (ec && ec != http::error::need_more) {
      now_.bodyRefused = true;
      return Step::refused;
    }
  }
  // Raw bytes count, not only data: a size line or trailer that never ends must not be held.
  // Short of the end, every byte held belongs to this body.
  const std::uint64_t raw = now_.bodyRaw + (now_.parser->is_done() ? 0 : end_ - begin_);
  if (raw > rawLimit || (!now_.parser->is_done() && end_ - begin_ >= limits_.bufferBytes())) {
    now_.bodyRefused = true;
    return Step::refused;
  }
  return now_.parser->is_done() ? Step::done : Step::more;
}

std::size_t RequestReader::memoryBytes() const {
  return capacity_ + now_.headerLength + now_.parser->body.capacity();
}

bool RequestReader::bodyDone() const { return now_.headerDone && now_.parser->is_done(); }

std::string RequestReader::takeBody() { return std::move(now_.parser->body); }

void RequestReader::nextRequest() {
  now_ = startRequest();
  shrink();
}

// A header near the limit leaves a large buffer behind; an idle connection keeps a small one.
void RequestReader::shrink() {
  const std::size_t held = end_ - begin_;
  if (capacity_ <= keptBufferBytes || held > capacity_ / 4) return;
  const std::size_t size = std::max(held, smallestBufferBytes);
  std::unique_ptr<char[]> smaller(new (std::nothrow) char[size]);
  if (!smaller) return;  // the larger one serves as well
  std::memcpy(smaller.get(), data_.get() + begin_, held);
  data_ = std::move(smaller);
  capacity_ = size;
  begin_ = 0;
  end_ = held;
}

}  // namespace zarvel
