// A started program is detached through a second fork, so it is reaped by init and no zombie
// stays behind; a close-on-exec pipe carries an exec failure back to the caller.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"

extern char** environ;

namespace zarvel::platform {
namespace {

// The files to try, as execvp would: the name itself when it holds a slash, else each PATH entry.
std::vector<std::string> programFiles(const std::string& program) {
  if (program.find('/') != std::string::npos) return {program};
  std::string path = env("PATH").value_or("/bin:/usr/bin");
  std::vector<std::string> files;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
    files.push_back((dir.empty() ? "." : dir) + "/" + program);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return files;
}

void closeFrom(unsigned first, unsigned last) {
#ifdef SYS_close_range
  syscall(SYS_close_range, first, last, 0);
#else
  for (unsigned fd = first; fd <= last && fd < 65536; ++fd) close(static_cast<int>(fd));
#endif
}

// Runs in the second child: only async-signal-safe calls from here on.
[[noreturn]] void execProgram(const std::vector<std::string>& files, char* const* argv, int nullFd,
                              int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  // The launcher raises its own limit of open files; a program that uses select() breaks on a
  // descriptor past FD_SETSIZE, so the started one gets no more than that.
  rlimit openFiles{};
  if (getrlimit(RLIMIT_NOFILE, &openFiles) == 0 && openFiles.rlim_cur > FD_SETSIZE) {
    openFiles.rlim_cur = FD_SETSIZE;
    setrlimit(RLIMIT_NOFILE, &openFiles);
  }
  for (int fd = 0; fd < 3; ++fd) dup2(nullFd, fd);
  // Whatever another part of the process opened without close-on-exec stays here too.
  if (reportFd > 3) closeFrom(3, static_cast<unsigned>(reportFd - 1));
  closeFrom(static_cast<unsigned>(reportFd + 1), ~0U);
  int err = ENOENT;
  for (const std::string& file : files) {
    execve(file.c_str(), argv, environ);
    if (errno == EACCES)
      err = EACCES;  // remembered, as execvp does, while searching on
    else if (errno != ENOENT && errno != ENOTDIR) {
      err = errno;
      break;
    }
  }
  ssize_t ignored = write(reportFd, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

}  // namespace

Status startProcess(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> files = programFiles(program);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullFd < 0) return systemFailure("open /dev/null");
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Failure f = systemFailure("pipe");
    close(nullFd);
    return f;
  }
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) execProgram(files, argv.data(), nullFd, report[1]);
    if (grandchild < 0) {
      int err = errno;
      ssize_t ignored = write(report[1], &err, sizeof err);
      (void)ignored;
    }
    _exit(0);
  }
  int forkErr = errno;
  close(report[1]);
  close(nullFd);
  if (child < 0) {
    close(report[0]);
    return systemFailure("fork", forkErr);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do n = read(report[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  if (n == sizeof err) return systemFailure("start " + program, err);
  return Status::success();
}

}  // namespace zarvel::platform
