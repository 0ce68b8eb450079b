#pragma once
// Media types of archive files by name: the extension rule and a built-in table of common types.
#include <string_view>

namespace zarvel {

// The part of the name from its last "." on, provided no "/" or "\" follows that "."; "" when
// there is none.
std::string_view extensionOf(std::string_view name);

// A common type for the extension (".png"), compared exactly and then in lower case; "" when
// the table has none.
std::string_view builtinMediaType(std::string_view extension);

}  // namespace zarvel
