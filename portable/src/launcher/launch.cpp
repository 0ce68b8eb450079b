/*
 * Opens an address by trying a list of programs in order and stopping at the first that starts.
 * The builders make the candidates and the fallback for each system and start nothing themselves;
 * `openWindowWith` walks them, and `launchWith` puts the desktop copy and the caller's hook ahead
 * of that.
 */
#include "launcher/launch.h"

#include "text/path_text.h"

namespace zarvel {
namespace {

// The last word has a zero-width non-joiner between its prefix and stem.
constexpr const char* copyFailedMessage =
    "ذخیرهٔ فایل روی دسکتاپ ممکن نشد. برنامه از محل فعلی اجرا می\u200cشود.";

std::vector<std::string> browserArgs(const std::string& address) {
  return {"--app=" + address, "--window-size=980,850"};
}

}  // namespace

std::vector<ProgramStart> windowsBrowsers(const std::string& address, const LaunchOs& os) {
  // A relative value counts as unset, so no browser path built here depends on the working folder.
  auto absolute = [&os](const char* name) -> std::optional<std::string> {
    std::optional<std::string> folder = os.env(name);
    if (!folder || !isWindowsAbsolute(*folder)) return std::nullopt;
    return folder;
  };
  // A 32-bit process on 64-bit Windows sees ProgramFiles as the x86 folder; the 64-bit one,
  // where a 64-bit Chrome installs, is named only by ProgramW6432.
  std::optional<std::string> programFiles64 = absolute("ProgramW6432");
  if (!programFiles64) programFiles64 = absolute("ProgramFiles");
  std::vector<ProgramStart> starts;
  for (const std::optional<std::string>& folder :
       {absolute("ProgramFiles(x86)"), programFiles64, absolute("LOCALAPPDATA")}) {
    if (!folder) continue;
    for (const char* browser :
         {"Microsoft\\Edge\\Application\\msedge.exe", "Google\\Chrome\\Application\\chrome.exe"}) {
      // The folder outranks the browser: Chrome under the x86 folder is tried before Edge under
      // the 64-bit one. With all three folders set, this gives six candidates.
      starts.push_back({joinPath({*folder, browser}, '\\'), browserArgs(address)});
    }
  }
  return starts;
}

ProgramStart windowsFallback(const std::string& address, const LaunchOs& os) {
  std::string root = os.env("SystemRoot").value_or("");
  return {joinPath({root, "System32", "rundll32.exe"}, '\\'),
          {"url.dll,FileProtocolHandler", address}};
}

std::vector<ProgramStart> linuxBrowsers(const std::string& address) {
  std::vector<ProgramStart> starts;
  for (const char* name : {"microsoft-edge", "google-chrome", "chromium", "chromium-browser"}) {
    starts.push_back({name, browserArgs(address)});
  }
  return starts;
}

ProgramStart linuxFallback(const std::string& address) { return {"xdg-open", {address}}; }

Status openWindowWith(const std::string& address, const LaunchOs& os) {
  std::vector<ProgramStart> browsers =
      os.windows ? windowsBrowsers(address, os) : linuxBrowsers(address);
  for (const ProgramStart& browser : browsers) {
    // A failed start only moves on to the next candidate and its failure is dropped; the caller
    // sees just the fallback's result.
    if (os.startProcess(browser.program, browser.args).ok()) return Status::success();
  }
  ProgramStart fallback = os.windows ? windowsFallback(address, os) : linuxFallback(address);
  return os.startProcess(fallback.program, fallback.args);
}

Status launchWith(const std::string& address, const std::function<void()>& beforeBrowser,
                  const LaunchOs& os) {
  // A failed copy is reported but does not stop the launch. The hook runs after the message call
  // returns, so time spent there comes before whatever the hook starts.
  if (!os.desktopCopy().ok()) os.showMessage(copyFailedMessage);
  beforeBrowser();
  return openWindowWith(address, os);
}

}  // namespace zarvel
