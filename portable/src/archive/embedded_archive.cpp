/*
 * Presents the memory between two external symbols as a span, copying nothing.
 */
#include "archive/embedded_archive.h"

extern "C" const std::uint8_t zarvel_archive_begin[];
extern "C" const std::uint8_t zarvel_archive_end[];

namespace zarvel {
std::span<const std::uint8_t> embeddedArchive() {
  return {zarvel_archive_begin, zarvel_archive_end};
}
}  // namespace zarvel
