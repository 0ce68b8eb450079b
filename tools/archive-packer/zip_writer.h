#pragma once
#include <cstdint>
#include <string>
#include <vector>
namespace zarvel {
struct ZipEntry { std::string name; std::string bytes; };
std::vector<std::uint8_t> writeZip(const std::vector<ZipEntry>& entries);
}
