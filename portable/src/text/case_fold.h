#pragma once
// Comparing path texts the way Windows compares file names: Unicode simple case folding.
#include <string_view>

namespace zarvel {

// The simple case folding of one code point, for the scripts that have case in practice: Latin
// (Basic, Latin-1, Extended-A, Extended Additional), Greek, Cyrillic, Armenian and the
// full-width forms. Other code points (Persian has no case) are returned unchanged.
char32_t simpleFold(char32_t c);

// UTF-8 texts equal after folding each code point; no other normalization. Bytes that are not
// valid UTF-8 compare as themselves.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zarvel
