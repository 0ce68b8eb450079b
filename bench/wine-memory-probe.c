// The address space of a running Windows program, found by its file name, below the top of the
// 32-bit user space: "committed reserved privateCommitted free largestFree top", in bytes.
// With a third argument, also every region of 4 MB or more.
#include <windows.h>
#include <stdio.h>
#include <tlhelp32.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry = {sizeof entry};
  DWORD pid = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, argv[1]) == 0) pid = entry.th32ProcessID;
  CloseHandle(snapshot);
  if (pid == 0) return 1;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 1;
  unsigned long long committed = 0, reserved = 0, privateCommitted = 0, free = 0, largestFree = 0;
  MEMORY_BASIC_INFORMATION info;
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  char* const top = (char*)system.lpMaximumApplicationAddress;
  for (char* at = 0; at < top && VirtualQueryEx(process, at, &info, sizeof info) == sizeof info;) {
    if (info.State == MEM_COMMIT) committed += info.RegionSize;
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) privateCommitted += info.RegionSize;
    if (info.State == MEM_RESERVE) reserved += info.RegionSize;
    if (info.State == MEM_FREE) {
      free += info.RegionSize;
      if (info.RegionSize > largestFree) largestFree = info.RegionSize;
    }
    if (argc > 2 && info.State != MEM_FREE && info.RegionSize >= 4u << 20)
      printf("%p %8lu KB state %lx type %lx alloc %p\n", info.BaseAddress,
             (unsigned long)(info.RegionSize >> 10), info.State, info.Type, info.AllocationBase);
    char* next = (char*)info.BaseAddress + info.RegionSize;
    if (next <= at) break;
    at = next;
  }
  printf("%llu %llu %llu %llu %llu %llu\n", committed, reserved, privateCommitted, free, largestFree,
         (unsigned long long)(top - (char*)0));
  return 0;
}
