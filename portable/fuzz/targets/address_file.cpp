// The address file as a second start reads it, whatever another tool left in it. What parses
// names a canonical start address and a key, and reads back the same from the file the
// launcher would write for it. Input: the file's text.
#include <cstdint>

#include "fuzz_check.h"
#include "launcher/address_file.h"

using namespace zarvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const std::optional<PublishedLauncher> read = parseAddressFile(text);
  if (!read) return 0;
  const std::optional<StartAddress> where = parseStartAddress(read->address);
  fuzz::expect(where && *where == read->where, "the address is not canonical", read->address);
  const std::optional<PublishedLauncher> again =
      parseAddressFile(addressFileText(read->address, read->key));
  fuzz::expect(again && *again == *read, "the written file reads otherwise", text);
  return 0;
}
