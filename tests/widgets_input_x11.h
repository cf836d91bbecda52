#pragma once
// What the X11 test input knows of the server, for the tests that look at it themselves.
#include <string_view>

typedef struct _XDisplay Display;

namespace testinput::x11 {

// The shown window whose caption (UTF-8) is this; 0 when there is none.
unsigned long findWindow(Display* display, std::string_view caption);

}  // namespace testinput::x11
