// The process entry of a Windows GUI program: no console, no command line read.
#include <windows.h>

#include "platform/entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return platform::programMain(); }
