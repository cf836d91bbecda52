// The main form takes the show command its process was started with, as a shortcut or the shell
// gives it: minimised without activation, maximised, or normal for anything else.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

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
