#pragma once
// The ZIP archive linked into the program file's data by embedded_archive.S.
#include <cstdint>
#include <span>

namespace zarvel {
std::span<const std::uint8_t> embeddedArchive();
}
