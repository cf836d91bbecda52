// The application object over Win32: the message loop, the message box and the cursor.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>

#include "platform/native.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

// Asked for every picture decoded and painted: under Wine each asking is a round trip to the
// wineserver and the X server, a good part of a selection. It changes only with the display's
// settings, which every top-level window hears of (WM_DISPLAYCHANGE). 0 until asked.
int knownScreenDepth = 0;

// The show command the process was started with: minimised and maximised are kept, anything
// else shows the window normally.
int startShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return SW_SHOWNORMAL;
    switch (startup.wShowWindow) {
        case SW_SHOWMINNOACTIVE:
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE: return SW_SHOWMINNOACTIVE;
        case SW_SHOWMAXIMIZED: return SW_SHOWMAXIMIZED;
        default: return SW_SHOWNORMAL;
    }
}

// Takes one message from the queue and handles it; false when there was none (or WM_QUIT,
// which goes back into the queue for the loop that owns it).
bool handleOne() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        PostQuitMessage(int(message.wParam));
        return false;
    }
    win32::dispatchMessage(message);
    return true;
}

}  // namespace

void Application::initialize() {
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell may run extensions that need COM on the thread that opens an address.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    win32::registerClasses();
}

void Application::run(Form& mainForm) {
    initialize();
    if (HWND window = mainForm.impl().hwnd) {
        win32::setMainWindow(window);
        // The main form's own button on the task bar; nothing else the program shows has one.
        if (mainFormOnTaskBar_)
            SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        win32::showForm(mainForm, startShowCommand());
    }
    while (mainForm.shown()) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) break;  // WM_QUIT or a broken queue
        win32::dispatchMessage(message);
    }
}

void Application::processMessages() {
    while (handleOne()) {
    }
}

bool Application::waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        processMessages();
        if (pred()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(std::clamp<long long>(left, 1, 10)), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

bool Application::handleSentInput(std::chrono::milliseconds timeout) {
    // SendInput has queued all it sent by the time it returns: handle until nothing is left,
    // what handling it posted and painted included.
    return waitUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, timeout);
}

int Application::screenDepth() const {
    if (knownScreenDepth <= 0) {
        HDC screen = GetDC(nullptr);
        knownScreenDepth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ReleaseDC(nullptr, screen);
    }
    return knownScreenDepth;
}

void win32::setScreenDepth(int bitsPerPixel) { knownScreenDepth = bitsPerPixel; }

void native::showMessageBox(const std::u16string& caption, const std::u16string& text) {
    // Owned by the window in front, so that it stays above it and keeps it from input meanwhile.
    HWND owner = GetActiveWindow();
    if (!owner) owner = win32::mainWindow();
    MessageBoxW(owner, win32::wide(text), win32::wide(caption), MB_OK | MB_ICONERROR);
}

void native::showCursor(Cursor cursor) {
    // Our windows ask for it on every mouse move (WM_SETCURSOR); this shows it at once.
    SetCursor(win32::cursorHandle(cursor));
}

namespace win32 {

void fire(const Event& event) { Application::instance().dispatch(event); }

HCURSOR cursorHandle(Cursor cursor) {
    switch (cursor) {
        case Cursor::Hand: return LoadCursorW(nullptr, IDC_HAND);
        case Cursor::HourGlass: return LoadCursorW(nullptr, IDC_WAIT);
        case Cursor::Default: break;
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

void dispatchMessage(MSG& message) {
    if (preTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace win32
}  // namespace platform
