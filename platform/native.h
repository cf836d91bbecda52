#pragma once
// What each platform provides beneath the portable part of the layer, which keeps the state and
// the rules and calls these for the native work. Defined by the platform's system services
// (platform/posix/, platform/win32/system.cpp).
#include <string>

namespace platform::native {

// Hands an address, neither empty nor holding a NUL, to the desktop's handler without waiting;
// failures are not reported.
void openAddress(const std::u16string& address);

}  // namespace platform::native
