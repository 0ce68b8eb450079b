#include "launcher/window_page.h"

namespace zarvel {

std::string forwardPage(const std::string& address) {
  // The title is the page's own, so that the window's title does not change on the way.
  return "<!doctype html><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
         "<title>رتبه یاب زارول</title>"
         "<meta http-equiv=\"refresh\" content=\"0;url=" +
         address + "\"><script>location.replace(\"" + address + "\")</script>\n";
}

std::string fileAddress(const std::string& path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += digits[c >> 4];
      address += digits[c & 0xf];
    }
  }
  return address;
}

}  // namespace zarvel
