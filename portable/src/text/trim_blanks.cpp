/*
 * Narrows the view without copying; text made only of blanks gives an empty view.
 */
#include "text/trim_blanks.h"

namespace zarvel {

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

}  // namespace zarvel
