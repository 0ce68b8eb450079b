/*
 * Enters the program as a Windows GUI application; the result of appMain becomes the exit code.
 */
#include <windows.h>

#include "app_main.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return zarvel::appMain(); }
