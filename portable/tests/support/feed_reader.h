#pragma once
// Hands a reader the next bytes of a connection held in memory, as a socket read would.
#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "http/request_reader.h"

namespace zarvel {

// Copies up to `size` bytes of `bytes` from `fed` on into the reader's room and moves `fed`
// past them; false when nothing is left or the reader has no room.
inline bool feedReader(RequestReader& reader, std::string_view bytes, std::size_t& fed,
                       std::size_t size) {
  if (fed == bytes.size()) return false;
  const std::span<char> room = reader.space(std::min(size, bytes.size() - fed));
  if (room.empty()) return false;
  std::memcpy(room.data(), bytes.data() + fed, room.size());
  reader.received(room.size());
  fed += room.size();
  return true;
}

}  // namespace zarvel
