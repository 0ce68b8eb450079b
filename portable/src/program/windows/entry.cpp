/*
 * Windows GUI entry point; its arguments are ignored, and appMain's result becomes the exit code.
 */
#include <windows.h>

#include "launcher/app_main.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return zarvel::appMain(); }
