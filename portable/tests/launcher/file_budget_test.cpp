#include "launcher/file_budget.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

TEST(FileBudget, SharesTheOpenFilesBetweenTheReserveAndTheSockets) {
  struct Case {
    std::uint64_t openFiles;
    std::size_t sockets, waiting;
  };
  const Case cases[] = {
      // The soft limit of a desktop session: 1024 less the reserve, and of those the waiting
      // ones all but the listener, a newcomer and a connection per handler.
      {1024, 992, 926},
      {256, 224, 158},
      // Handlers take at most half when there is little room.
      {100, 68, 33},
      // Past what memory allows the waiting ones, the cap is memory's.
      {20000, mostWaiting + 66, mostWaiting},
      {std::uint64_t{1} << 24, mostWaiting + 66, mostWaiting},
      {~std::uint64_t{0}, mostWaiting + 66, mostWaiting},
      // Too few for the reserve: the least the server serves with.
      {36, 4, 1},
      {10, 4, 1},
      {0, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openFiles);
    const ServerLimits limits = withinFileBudget(ServerLimits{}, c.openFiles);
    EXPECT_EQ(limits.sockets, c.sockets);
    EXPECT_EQ(limits.waiting, c.waiting);
  }
}

// Whatever the limit, the reserve stays free where there is room for it, and the waiting
// connections, the handlers' ones (as many as there are handlers, at most half), the listener and
// a newcomer fit the sockets.
TEST(FileBudget, KeepsTheReserveAndFitsEveryConnectionInTheSockets) {
  for (std::size_t handlers : {1u, 64u, 500u}) {
    for (std::uint64_t openFiles = 0; openFiles < 20000; openFiles += 7) {
      ServerLimits given;
      given.connections = handlers;
      const ServerLimits limits = withinFileBudget(given, openFiles);
      SCOPED_TRACE(::testing::Message() << handlers << " handlers, " << openFiles << " files");
      if (openFiles >= reservedFiles + 4) {
        ASSERT_LE(limits.sockets + reservedFiles, openFiles);
      }
      const std::size_t room = limits.sockets - 2;
      ASSERT_GE(limits.waiting, 1u);
      ASSERT_LE(limits.waiting + std::min(handlers, room / 2), room);
      ASSERT_EQ(limits.connections, handlers);  // the rest as given
    }
  }
}

}  // namespace
}  // namespace zarvel
