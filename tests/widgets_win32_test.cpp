// What the Win32 backend shows through the system itself: the show command the process was
// started with, and hints as the system's tooltips.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <commctrl.h>

#include "platform/text.h"
#include "platform/widgets.h"
#include "widgets_input.h"

using namespace std::chrono_literals;

namespace {

// Runs the start-show program with wShowWindow = command; its exit code tells how it showed.
DWORD startWith(WORD command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = command;
    PROCESS_INFORMATION process{};
    // Beside this test's own program.
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program(self, length);
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"widgets_startshow_win32.exe";
    std::wstring line = L"\"" + program + L"\"";
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start the start-show program");
    CloseHandle(process.hThread);
    // Bounded: a form that never closes fails the test instead of stalling it.
    const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 99;
    if (waited == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    else TerminateProcess(process.hProcess, 98);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

// The main form takes the show command its process was started with, as a shortcut or the shell
// gives it: minimised without activation, maximised, or normal for anything else.
TEST(StartShow, TheMainFormTakesTheProcessesShowCommand) {
    struct Case {
        WORD command;
        DWORD shown;  // 0 normal, 1 minimised, 2 maximised
    };
    for (const Case& c : {Case{SW_SHOWMINNOACTIVE, 1}, Case{SW_SHOWMAXIMIZED, 2}, Case{SW_SHOWNORMAL, 0},
                          Case{SW_SHOWDEFAULT, 0}}) {
        SCOPED_TRACE("show command " + std::to_string(c.command));
        EXPECT_EQ(startWith(c.command), c.shown);
    }
}

namespace {

BOOL CALLBACK takeShownTooltip(HWND window, LPARAM data) {
    wchar_t name[64];
    if (!IsWindowVisible(window) || !GetClassNameW(window, name, 64) || std::wstring(name) != TOOLTIPS_CLASSW)
        return TRUE;
    wchar_t tip[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, LPARAM(tip));
    *reinterpret_cast<std::u16string*>(data) = reinterpret_cast<const char16_t*>(tip);
    return FALSE;
}

// The text of the tooltip the system shows now; empty when none is shown.
std::u16string shownTooltip() {
    std::u16string text;
    EnumThreadWindows(GetCurrentThreadId(), takeShownTooltip, LPARAM(&text));
    return text;
}

}  // namespace

TEST(Hint, ALabelThatShowsItsHintShowsItAsATooltipOnHover) {
    auto& app = platform::Application::instance();
    app.initialize();
    platform::FormStyle style;
    style.caption = u"Hint test form";
    style.clientWidth = 300;
    style.clientHeight = 100;
    platform::Form form("form", style);
    platform::Label::Style linkStyle;
    linkStyle.showHint = true;
    platform::Label link(form, "link", {20, 20, 100, 16}, u"velmora.example", platform::Font{}, linkStyle);
    platform::Label plain(form, "plain", {20, 60, 100, 16}, u"plain", platform::Font{});
    plain.setHint(u"never shown");
    form.show();
    testinput::Input input;
    const platform::Point client = form.clientOrigin();
    for (const std::u16string hint : {u"Click to visit Velmora", u"Посетите Velmora"}) {
        link.setHint(hint);
        input.moveTo(client.x + 250, client.y + 80);
        input.moveTo(client.x + 25, client.y + 25);
        input.moveTo(client.x + 26, client.y + 26);
        EXPECT_TRUE(app.waitUntil([&] { return shownTooltip() == hint; }, 5s)) << "shown: " << platform::toUtf8(shownTooltip());
    }
    input.moveTo(client.x + 250, client.y + 80);
    input.moveTo(client.x + 25, client.y + 65);
    input.moveTo(client.x + 26, client.y + 66);
    EXPECT_FALSE(app.waitUntil([&] { return !shownTooltip().empty() && shownTooltip() != u"Посетите Velmora"; }, 1500ms));
}
