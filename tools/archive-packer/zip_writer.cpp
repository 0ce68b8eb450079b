#include "zip_writer.h"
namespace zarvel {
std::vector<std::uint8_t> writeZip(const std::vector<ZipEntry>&) { return {}; }
}
