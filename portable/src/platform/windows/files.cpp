/*
 * Reads, creates, replaces and deletes files through the wide-character Win32 calls, with paths
 * taken as UTF-8. A NewFile comes from createExclusive, is written and flushed through its handle,
 * and has to be closed before replaceFile can move it, because it is opened without sharing. A
 * handle_ of -1 means that no file is open: write and flush then fail, while close succeeds.
 */
#include <windows.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"
#include "platform/windows/wide_text.h"
#include "text/path_text.h"

namespace zarvel::platform {
namespace {

HANDLE asHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Takes the last error of the thread, so it has to run before CloseHandle or another call can
// overwrite it.
Failure failureOf(const std::string& what) {
  DWORD code = GetLastError();
  return systemFailure(what, code);
}

Failure tooLargeFailure(const std::string& path) {
  Failure f = systemFailure("read " + path, ERROR_FILE_TOO_LARGE);
  f.tooLarge = true;
  return f;
}

}  // namespace

// Returns the whole file, or a failure marked tooLarge when it holds more than `limit` bytes; a
// file of exactly `limit` bytes still passes.
Result<std::string> readFile(const std::string& path, std::size_t limit) {
  Result<std::wstring> wide = toWide(path);
  if (!wide.ok()) return wide.failure();
  // Every sharing mode: a save replacing the file meanwhile is not blocked.
  HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failureOf("open " + path);
  // A device or a pipe under that name is never read.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return Failure{"read " + path + ": not a regular file", 0, true};
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    Failure f = failureOf("read " + path);
    CloseHandle(file);
    return f;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    CloseHandle(file);
    return tooLargeFailure(path);
  }
  // The size may have grown since it was asked: the reading stops one byte past the limit.
  std::string bytes;
  char buffer[16384];
  while (bytes.size() <= limit) {
    // With a limit of 100 and 90 bytes held, 11 are asked for: the one byte too many proves the
    // file too large without reading the rest.
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit + 1 - bytes.size()));
    DWORD read = 0;
    if (!ReadFile(file, buffer, wanted, &read, nullptr)) {
      Failure f = failureOf("read " + path);
      CloseHandle(file);
      return f;
    }
    // A successful read of no bytes is the end of the file.
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  CloseHandle(file);
  if (bytes.size() > limit) return tooLargeFailure(path);
  return bytes;
}

// Creates missing parents first, by calling itself on the parent until it meets a folder that
// exists. A file already standing at the path is a failure.
Status makeFolders(const std::string& path) {
  Result<std::wstring> wide = toWide(path);
  if (!wide.ok()) return wide.failure();
  DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::success();
    return systemFailure("create folder " + path, ERROR_DIRECTORY);
  }
  std::string parent = parentFolder(path, '\\');
  // A path with no parent, or one that is its own parent, ends the recursion.
  if (!parent.empty() && parent != path) {
    if (Status made = makeFolders(parent); !made.ok()) return made;
  }
  // Another process may have made the folder since the check above; that counts as success.
  if (!CreateDirectoryW(wide->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return failureOf("create folder " + path);
  }
  return Status::success();
}

Status NewFile::write(std::string_view bytes) {
  if (handle_ == -1) return systemFailure("write", ERROR_INVALID_HANDLE);
  while (!bytes.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so the bytes go out in chunks of at most 1 MiB; the loop
    // goes on from what was really written.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (!WriteFile(asHandle(handle_), bytes.data(), chunk, &written, nullptr)) {
      return failureOf("write temporary file");
    }
    bytes.remove_prefix(written);
  }
  return Status::success();
}

Status NewFile::flush() {
  if (handle_ == -1) return systemFailure("flush", ERROR_INVALID_HANDLE);
  if (!FlushFileBuffers(asHandle(handle_))) return failureOf("flush temporary file");
  return Status::success();
}

Status NewFile::close() {
  if (handle_ == -1) return Status::success();
  HANDLE h = asHandle(handle_);
  // Cleared before the close, so that a second call cannot close the same handle value again,
  // whatever the outcome.
  handle_ = -1;
  if (!CloseHandle(h)) return failureOf("close temporary file");
  return Status::success();
}

// CREATE_NEW refuses a name that is already taken, with a code that isExistsFailure recognizes, so
// an existing file is never opened or cut short.
Result<NewFile> createExclusive(const std::string& path) {
  Result<std::wstring> wide = toWide(path);
  if (!wide.ok()) return wide.failure();
  // The default security attributes: the handle is not inheritable.
  HANDLE h = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failureOf("create " + path);
  NewFile file;
  file.handle_ = reinterpret_cast<std::intptr_t>(h);
  return file;
}

bool isExistsFailure(const Failure& f) {
  return f.code == ERROR_FILE_EXISTS || f.code == ERROR_ALREADY_EXISTS ||
         f.code == ERROR_DIR_NOT_EMPTY;
}

Status replaceFile(const std::string& from, const std::string& to) {
  Result<std::wstring> wideFrom = toWide(from);
  if (!wideFrom.ok()) return wideFrom.failure();
  Result<std::wstring> wideTo = toWide(to);
  if (!wideTo.ok()) return wideTo.failure();
  // Write-through holds the return back until the move is on disk. Copying is not allowed by these
  // flags, so a move to another volume fails instead of turning into a copy.
  if (!MoveFileExW(wideFrom->c_str(), wideTo->c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return failureOf("rename " + from + " to " + to);
  }
  return Status::success();
}

// NTFS journals the rename itself; there is no folder handle to flush.
Status syncFolder(const std::string&) { return Status::success(); }

void removeFile(const std::string& path) {
  // Best effort: a path that does not convert or a file that cannot be deleted is passed over in
  // silence.
  if (Result<std::wstring> wide = toWide(path); wide.ok()) DeleteFileW(wide->c_str());
}

char separator() { return '\\'; }

bool isAbsolute(std::string_view path) { return isWindowsAbsolute(path); }

}  // namespace zarvel::platform
