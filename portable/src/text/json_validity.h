#pragma once
#include <string_view>

namespace zarvel {

// One JSON value of any type (RFC 8259), optional white space around it, strict UTF-8.
// An empty text is not valid. Numbers beyond the range of a double are refused as well.
bool isValidJson(std::string_view text);

}  // namespace zarvel
