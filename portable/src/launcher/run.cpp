#include "launcher/run.h"

#include <array>
#include <mutex>
#include <optional>

#include "archive/zip_reader.h"
#include "http/handle_request.h"
#include "launcher/expiry.h"
#include "launcher/saving_page.h"
#include "launcher/start_address.h"
#include "launcher/watchdog.h"

namespace zarvel {

Status runWith(const RunOs& os) {
  // z: the archive reader over the program's embedded archive.
  auto z = ZipReader::open(os.archive);
  if (!z.ok()) return z.failure();

  // Held until this function returns, so the lock outlives the server.
  const StartChoice choice = os.choice.tryLock ? chooseStart(os.choice) : StartChoice{};
  if (choice.kind == StartChoice::Kind::delegate) {
    if (os.announce) os.announce(choice.address);
    return os.openWindow(choice.address);
  }

  auto listening = HttpServer::listenLoopback(os.limits);
  if (!listening.ok()) return listening.failure();
  std::unique_ptr<HttpServer>& srv = *listening;
  const std::string host = loopbackHost(srv->port());
  const std::string origin = "http://" + host;

  std::array<std::uint8_t, prefixBytes> bytes{};
  if (Status drawn = os.randomBytes(bytes); !drawn.ok()) return drawn;
  const std::string prefix = prefixFromBytes(bytes);
  const std::string file = os.stateFile();

  std::mutex mu;  // mu: the one lock around every access to the progress file
  SavingPage savingPage;
  Expiry expiry;
  auto now = os.now;
  renew(expiry, now(), startAllowanceSeconds);

  const HandlerContext ctx{
      .host = host,
      .prefix = prefix,
      .origin = origin,
      .file = file,
      .renew = [&expiry, now](std::int64_t seconds) { renew(expiry, now(), seconds); },
      .mu = &mu,
      .savingPage = &savingPage,
      .z = &*z,
      .save = os.save,
      .readFile = os.readFile,
      .systemMediaType = os.systemMediaType,
      .sleepMs = os.sleepMs,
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

  const std::string address = origin + prefix;
  // The next start finds this launcher by the file; it goes before the lock does.
  struct PublishedAddress {
    const RunOs& os;
    const std::string& address;
    bool written;
    ~PublishedAddress() {
      if (written && os.removeAddress) os.removeAddress(address);
    }
  } const published{os, address,
                    choice.publishAddress && os.writeAddress && os.writeAddress(address).ok()};
  if (os.announce) os.announce(address);
  if (Status launched = os.launch(address, beforeBrowser); !launched.ok()) return launched;
  beforeBrowser();  // in case the launch started nothing that asked for it

  const Status served = srv->serve(
      [&ctx](Request& request, const ReplyWriter& reply) { handleRequest(ctx, request, reply); },
      [&ctx](const Request& request) { return refusedAtGate(ctx, request); });
  // The handlers still finishing use `ctx` and `mu`: the server goes before them.
  watchdog.reset();
  srv.reset();
  return served;
}

int runAndReport(const std::function<Status()>& run,
                 const std::function<void(const std::string& text)>& showMessage) {
  const Status ran = run();
  if (ran.ok()) return 0;
  showMessage("Unable to start the local app. " + ran.failure().description);
  return 1;
}

}  // namespace zarvel
