#pragma once
// Reads a request into the handler's `Request`: method, target and headers exactly as they
// arrived (in order, names as sent, values of any length) and the body into a string.
#include <boost/beast/http/basic_parser.hpp>
#include <string>

#include "http_message.h"

namespace zarvel {

class RequestParser : public boost::beast::http::basic_parser<true> {
 public:
  Request request;
  int version = 11;
  std::string body;

 private:
  using ErrorCode = boost::beast::error_code;
  using Text = boost::beast::string_view;

  void on_request_impl(boost::beast::http::verb, Text method, Text target, int v,
                       ErrorCode&) override {
    request.method = std::string(method);
    request.target = std::string(target);
    version = v;
  }
  void on_response_impl(int, Text, int, ErrorCode&) override {}
  void on_field_impl(boost::beast::http::field, Text name, Text value, ErrorCode&) override {
    request.headers.emplace_back(std::string(name), std::string(value));
  }
  void on_header_impl(ErrorCode&) override {}
  void on_body_init_impl(const boost::optional<std::uint64_t>&, ErrorCode&) override {}
  std::size_t on_body_impl(Text part, ErrorCode&) override {
    body.append(part.data(), part.size());
    return part.size();
  }
  void on_chunk_header_impl(std::uint64_t, Text, ErrorCode&) override {}
  std::size_t on_chunk_body_impl(std::uint64_t, Text part, ErrorCode&) override {
    body.append(part.data(), part.size());
    return part.size();
  }
  void on_finish_impl(ErrorCode&) override {}
};

}  // namespace zarvel
