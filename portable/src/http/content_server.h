#pragma once
// Serves one in-memory file for GET or HEAD: media type, Range (single and multipart),
// conditional requests judged without validators (no Last-Modified, no ETag).
#include <functional>
#include <string>
#include <string_view>

#include "http/message.h"

namespace zarvel {

// The system's media type for an extension such as ".png"; "" when it has none.
using MediaTypeLookup = std::function<std::string(std::string_view extension)>;

// Completes `reply`, whose headers may already hold the security headers and a Content-Type or
// Content-Encoding chosen by the caller; those are kept. Content-Length is set to the bytes a
// GET sends, except when Content-Encoding is set. For HEAD the body stays empty.
void serveContent(const Request& request, std::string_view name, std::string bytes,
                  const MediaTypeLookup& systemMediaType, Response& reply);

// The type by extension (system table, then the built-in one), else by sniffing the content.
std::string mediaTypeOf(std::string_view name, std::string_view bytes,
                        const MediaTypeLookup& systemMediaType);

}  // namespace zarvel
