/*
 * Checks that an address file's text round-trips through addressFileText and parseAddressFile, and
 * fixes how far a hand-edited text may stray and still parse. One address and one key, held both
 * as hex digits and as bytes, serve both tests. A table of variants then builds on them, and each
 * accepted variant must give back exactly that address and key.
 */
#include "launcher/address_file.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

const std::string address =
    "http://127.0.0.1:49152/000102030405060708090a0b0c0d0e0f1011121314151617/";
const std::string keyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const LauncherKey key = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa,
                         0xbb, 0xcc, 0xdd, 0xee, 0xff, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55,
                         0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

// Changes only the letters, so in the address the scheme and the hex digits a to f differ, while
// port, dots and slashes stay.
std::string upper(std::string text) {
  // toupper is undefined for a negative char, hence the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(AddressFile, WritesTheAddressAndTheKeyOnALineEach) {
  EXPECT_EQ(addressFileText(address, key), address + "\n" + keyHex + "\n");
  const std::optional<PublishedLauncher> read = parseAddressFile(addressFileText(address, key));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->address, address);
  EXPECT_EQ(read->where.port, 49152);
  EXPECT_EQ(read->where.prefix, "/000102030405060708090a0b0c0d0e0f1011121314151617/");
  EXPECT_EQ(read->key, key);
}

TEST(AddressFile, ReadsWhatAnEditorMayMakeOfItAndNothingElse) {
  struct Case {
    std::string text;
    bool parses;
  };
  // Line endings, blanks around a line, trailing blank lines, one byte order mark and letter case
  // may vary. A blank line before or between the two lines may not. The key needs exactly 64 hex
  // digits: substr(2) leaves 62, the added "00" makes 66, and substr(1) with "g" keeps 64
  // characters but one is no digit.
  const Case cases[] = {
      {address + "\n" + keyHex, true},
      {address + "\r\n" + keyHex + "\r\n", true},
      {"\xEF\xBB\xBF" + address + "\n" + keyHex + "\n", true},
      {"  " + address + " \t\n\t" + keyHex + "  \n", true},
      {address + "\n" + keyHex + "\n\n \r\n", true},
      {upper(address) + "\n" + upper(keyHex) + "\n", true},
      {address + "\n", false},
      {address, false},
      {"", false},
      {keyHex + "\n" + address + "\n", false},
      {"\n" + address + "\n" + keyHex + "\n", false},
      {address + "\n\n" + keyHex + "\n", false},
      {address + "\n" + keyHex + "\nmore\n", false},
      {address + "\n" + keyHex.substr(2) + "\n", false},
      {address + "\n" + keyHex + "00\n", false},
      {address + "\n" + keyHex.substr(1) + "g\n", false},
      {address + " " + keyHex + "\n", false},
      {address.substr(0, address.size() - 1) + "\n" + keyHex + "\n", false},
      {"http://localhost:49152/000102030405060708090a0b0c0d0e0f1011121314151617/\n" + keyHex,
       false},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + address + "\n" + keyHex + "\n", false},
      {address + "\v\n" + keyHex + "\n", false},
  };
  for (const Case& c : cases) {
    const std::optional<PublishedLauncher> read = parseAddressFile(c.text);
    EXPECT_EQ(read.has_value(), c.parses) << '"' << c.text << '"';
    if (read) {
      // The upper-case variant gets here too, so the parser must hand back the lower-case form.
      EXPECT_EQ(read->address, address);
      EXPECT_EQ(read->key, key);
    }
  }
}

}  // namespace
}  // namespace zarvel
