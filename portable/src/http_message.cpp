/*
 * Looks up and edits the headers of requests and replies by scanning each list in order, ignoring
 * letter case in names.
 */
#include "http_message.h"

#include <algorithm>
#include <cctype>

namespace zarvel {
namespace {
bool sameName(std::string_view a, std::string_view b) {
  // Sizes are compared first, since std::equal reads as many characters of `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Without the cast, a byte above 127 could reach tolower as a negative value, which is
           // undefined.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::string_view Request::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (sameName(n, name)) return v;
  // A header present with an empty value looks the same; hasHeader tells them apart.
  return {};
}

bool Request::hasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return sameName(h.first, name); });
}

std::string_view Response::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (sameName(n, name)) return v;
  return {};
}

void Response::setHeader(std::string_view name, std::string value) {
  for (auto& [n, v] : headers)
    if (sameName(n, name)) {
      v = std::move(value);
      return;
    }
  headers.emplace_back(std::string(name), std::move(value));
}

void Response::removeHeader(std::string_view name) {
  // Drops every match, whereas setHeader replaces only the first.
  std::erase_if(headers, [&](const auto& h) { return sameName(h.first, name); });
}
}  // namespace zarvel
