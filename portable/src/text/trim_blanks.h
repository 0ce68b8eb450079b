#pragma once
// Blanks around a header list item or a line's start: HTTP's optional white space.
#include <string_view>

namespace zarvel {

// `text` without the spaces and horizontal tabs at either end; no other character counts.
std::string_view trimBlanks(std::string_view text);

}  // namespace zarvel
