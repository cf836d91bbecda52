// The process entry on Linux.
#include "platform/entry.h"

int main() { return platform::programMain(); }
