// Shows a main form through Application::run and ends with how the system shows it: 1 minimised,
// 2 maximised, 0 neither. Started by widgets_win32_test with a show command of its choice.
#include <windows.h>

#include "platform/widgets.h"

namespace {

int state = -1;

void CALLBACK look(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND form = FindWindowW(nullptr, L"Start show form");
    state = !form ? 3 : IsIconic(form) ? 1 : IsZoomed(form) ? 2 : 0;
    // What the frame's close button sends.
    if (form) PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

int main() {
    auto& app = platform::Application::instance();
    app.initialize();
    platform::FormStyle style;
    style.caption = u"Start show form";
    style.clientWidth = 300;
    style.clientHeight = 200;
    style.minimizeBox = style.maximizeBox = false;
    platform::Form form("form", style);
    SetTimer(nullptr, 0, 200, look);
    app.run(form);
    return state;
}
