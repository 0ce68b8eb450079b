/* A stand-in for msedge.exe: writes each argument it was given, as the system parses its
   command line, and the kind of each standard handle, to "<own path>.args" in UTF-8. */
#include <windows.h>
#include <shellapi.h>

static void put(HANDLE out, const wchar_t* text) {
  char bytes[8192];
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
  DWORD written;
  if (n > 1) WriteFile(out, bytes, (DWORD)(n - 1), &written, NULL);
  WriteFile(out, "\n", 1, &written, NULL);
}

static const wchar_t* kind(DWORD which) {
  HANDLE h = GetStdHandle(which);
  if (h == NULL || h == INVALID_HANDLE_VALUE) return L"none";
  switch (GetFileType(h)) {
    case FILE_TYPE_CHAR: return L"char";
    case FILE_TYPE_DISK: return L"disk";
    case FILE_TYPE_PIPE: return L"pipe";
    default: return L"unknown";
  }
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
  wchar_t done[MAX_PATH + 16];
  wchar_t temp[MAX_PATH + 16];
  DWORD length = GetModuleFileNameW(NULL, done, MAX_PATH);
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  HANDLE out;
  (void)instance, (void)previous, (void)line, (void)show;
  if (length == 0 || length >= MAX_PATH || args == NULL) return 1;
  lstrcpyW(done + length, L".args");
  lstrcpyW(temp, done);
  lstrcatW(temp, L".tmp");
  out = CreateFileW(temp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (out == INVALID_HANDLE_VALUE) return 1;
  put(out, kind(STD_INPUT_HANDLE));
  put(out, kind(STD_OUTPUT_HANDLE));
  put(out, kind(STD_ERROR_HANDLE));
  for (int i = 1; i < count; ++i) put(out, args[i]);
  CloseHandle(out);
  /* Appears whole, so a reader never sees half a list. */
  MoveFileExW(temp, done, MOVEFILE_REPLACE_EXISTING);
  return 0;
}
