/*
 * Checks the page that sends a window on to the launcher's address, and the file address under
 * which such a page on disk can be opened.
 */
#include "launcher/window_page.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

TEST(WindowPage, ForwardsToTheAddressInPlace) {
  const std::string address =
      "http://127.0.0.1:49152/000102030405060708090a0b0c0d0e0f1011121314151617/";
  const std::string page = forwardPage(address);
  EXPECT_NE(page.find("<meta http-equiv=\"refresh\" content=\"0;url=" + address + "\">"),
            std::string::npos);
  // The page carries the address twice, so it forwards with or without scripts; location.replace
  // also leaves no history entry to go back to.
  EXPECT_NE(page.find("<script>location.replace(\"" + address + "\")</script>"), std::string::npos);
  EXPECT_NE(page.find("<title>رتبه یاب زارول</title>"), std::string::npos);
}

TEST(WindowPage, FileAddressEscapesAllButThePlainBytes) {
  struct Case {
    std::string path, address;
  };
  // Escaping works on UTF-8 bytes, not letters: the first Persian letter is D8 B2 and becomes
  // %D8%B2. Slashes stay as they are.
  const Case cases[] = {
      {"/home/a/.local/share/ZarvelRotbeh/launcher-window.html",
       "file:///home/a/.local/share/ZarvelRotbeh/launcher-window.html"},
      {"/home/my files/x~y_z", "file:///home/my%20files/x~y_z"},
      {"/tmp/#?%&'\"<>", "file:///tmp/%23%3F%25%26%27%22%3C%3E"},
      {"/home/زارول", "file:///home/%D8%B2%D8%A7%D8%B1%D9%88%D9%84"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileAddress(c.path), c.address);
}

}  // namespace
}  // namespace zarvel
