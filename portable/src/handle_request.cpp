/*
 * Answers each request with status 404, without looking at it.
 */
#include "handle_request.h"

namespace zarvel {
void handleRequest(const HandlerContext&, Request&, const ReplyWriter& reply) {
  Response r;
  r.status = 404;
  reply(std::move(r));
}
}  // namespace zarvel
