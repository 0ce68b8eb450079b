/*
 * Enters the program on POSIX; appMain's result becomes the exit status.
 */
#include "app_main.h"

int main() { return zarvel::appMain(); }
