#include "launcher/run.h"

#include <array>
#include <optional>
#include <thread>

#include "archive/zip_reader.h"
#include "launcher/expiry.h"
#include "launcher/start_address.h"
#include "launcher/watchdog.h"
#include "progress/store.h"
#include "routes/allowances.h"
#include "routes/handle_request.h"

namespace zarvel {
namespace {

// The zero-width non-joiners of "هم‌اکنون" and "نمی‌دهد" are written out.
constexpr const char* holderUnreachableMessage =
    "رتبه یاب زارول هم\u200cاکنون باز است اما پاسخ نمی\u200cدهد. کمی بعد دوباره امتحان کنید.";

}  // namespace

Result<RunEnd> runWith(const RunOs& os) {
  // z: the archive reader over the program's embedded archive.
  auto z = ZipReader::open(os.archive);
  if (!z.ok()) return z.failure();

  // Held until this function returns, so the lock outlives the server and the address file.
  const Result<StartChoice> choice = chooseStart(os.choice);
  if (!choice.ok()) return choice.failure();
  if (choice->kind == StartChoice::Kind::unreachable) return RunEnd::holderUnreachable;
  if (choice->kind == StartChoice::Kind::delegate) {
    if (os.announce) os.announce(choice->address);
    if (Status opened = os.openWindow(choice->address); !opened.ok()) return opened.failure();
    return RunEnd::done;
  }

  auto listening = HttpServer::listenLoopback(os.limits);
  if (!listening.ok()) return listening.failure();
  std::unique_ptr<HttpServer>& srv = *listening;
  const std::string host = loopbackHost(srv->port());
  const std::string origin = "http://" + host;

  std::array<std::uint8_t, prefixBytes> bytes{};
  if (Status drawn = os.randomBytes(bytes); !drawn.ok()) return drawn.failure();
  const std::string prefix = prefixFromBytes(bytes);
  LauncherKey key{};
  if (Status drawn = os.randomBytes(key); !drawn.ok()) return drawn.failure();

  ProgressStore store(os.stateFile(), os.progress);
  Expiry expiry;
  SignalOrder signals;
  auto now = os.now;
  renew(expiry, now(), startAllowanceSeconds);

  const HandlerContext ctx{
      .host = host,
      .prefix = prefix,
      .origin = origin,
      .renew = [&expiry, now](std::int64_t seconds) { renew(expiry, now(), seconds); },
      .store = &store,
      .z = &*z,
      .systemMediaType = os.systemMediaType,
      .prove = [&key,
                &os](std::string_view challenge) { return pingProof(key, challenge, os.hmac); },
      .signals = &signals,
  };

  // The allowance is counted from the start of the browser, not of the process: a desktop-copy
  // message box left open for minutes must not leave the page a closed server. The watchdog
  // starts only then, so it cannot act on the start-up value either.
  std::optional<WatchdogTask> watchdog;
  const auto beforeBrowser = [&] {
    if (watchdog) return;
    renew(expiry, now(), startAllowanceSeconds);
    watchdog.emplace(
        expiry, now, [&srv] { srv->close(); }, os.watchdogTick);
  };

  // Serving goes on a thread of its own, so that nothing this thread waits for (a message box
  // of `launch`) holds up the answers.
  std::optional<Status> served;
  std::thread serving([&] {
    served = srv->serve(
        [&ctx](Request& request, const ReplyWriter& reply) { handleRequest(ctx, request, reply); },
        [&ctx](const Request& request) { return refusedAtGate(ctx, request); });
  });

  const std::string address = origin + prefix;
  // The next start finds this launcher by the file, and only now that it is served.
  const PublishedLauncher self{address, {srv->port(), prefix}, key};
  const bool published = os.writeAddress && os.writeAddress(self).ok();
  if (os.announce) os.announce(address);
  const Status launched = os.launch(address, beforeBrowser);
  if (launched.ok()) {
    beforeBrowser();  // in case the launch started nothing that asked for it
  } else {
    srv->close();
  }

  serving.join();
  // The handlers still finishing use `ctx` and `store`: the server goes before them.
  watchdog.reset();
  srv.reset();
  // The address goes before the lock does.
  if (published && os.removeAddress) os.removeAddress(self);
  if (!launched.ok()) return launched.failure();
  if (!served->ok()) return served->failure();
  return RunEnd::done;
}

int runAndReport(const std::function<Result<RunEnd>()>& run,
                 const std::function<void(const std::string& text)>& showMessage,
                 const std::function<void(const std::string& text)>& showRightToLeftMessage) {
  const Result<RunEnd> ran = run();
  if (!ran.ok()) {
    showMessage("Unable to start the local app. " + ran.failure().description);
    return 1;
  }
  if (*ran == RunEnd::holderUnreachable) {
    showRightToLeftMessage(holderUnreachableMessage);
    return 1;
  }
  return 0;
}

}  // namespace zarvel
