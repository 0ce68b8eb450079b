#include "text/json_validity.h"

#include <nlohmann/json.hpp>

namespace zarvel {

bool isValidJson(std::string_view text) {
  // nlohmann skips a leading byte order mark and stops at a NUL byte as if the text ended
  // there; neither is JSON. A NUL is never valid: strings must escape it.
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) return false;
  return nlohmann::json::accept(text);
}

}  // namespace zarvel
