/*
 * Searches header lists linearly and without regard to case, keeping their order. Reading and
 * replacing act on the first match, while removal takes out all of them.
 */
#include "http/message.h"

#include <algorithm>

#include <boost/beast/core/string.hpp>

namespace zarvel {
namespace {
// Header names are ASCII tokens: their case folds letter by letter.
bool sameName(std::string_view a, std::string_view b) { return boost::beast::iequals(a, b); }
}  // namespace

// The view points into `headers` and lasts until that value changes. An empty value looks like a
// missing header; hasHeader tells them apart.
std::string_view Request::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (sameName(n, name)) return v;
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
      // The name keeps its earlier capitalization and place.
      v = std::move(value);
      return;
    }
  headers.emplace_back(std::string(name), std::move(value));
}

void Response::removeHeader(std::string_view name) {
  std::erase_if(headers, [&](const auto& h) { return sameName(h.first, name); });
}
}  // namespace zarvel
