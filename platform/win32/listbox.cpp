// The list box: the system's LISTBOX with a fixed line height, showing the layer's lines and
// selection, whose keys and typed characters follow the layer's rules instead of its own.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "platform/native.h"
#include "platform/win32/win32.h"

namespace platform {

using namespace win32;

namespace {

LRESULT CALLBACK listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& list = *reinterpret_cast<ListBox*>(data);
    switch (message) {
        case WM_KEYDOWN:
            if (const auto key = layerKey(wParam); key && list.keyDown(*key)) return 0;
            break;
        case WM_CHAR:
            // Control characters (Backspace among them, taken as a key above) type nothing.
            list.typed(char16_t(wParam));
            return 0;
        default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void native::create(ListBox& list, Rect bounds) {
    DeleteObject(list.impl().font);
    list.impl().font = createFont(list.font(), RUSSIAN_CHARSET);
    list.impl().command = [](Control& control, WORD code) {
        auto& list = static_cast<ListBox&>(control);
        HWND window = list.impl().hwnd;
        if (code == LBN_SELCHANGE)
            list.userSelected(int(SendMessageW(window, LB_GETCURSEL, 0, 0)), int(SendMessageW(window, LB_GETTOPINDEX, 0, 0)));
        if (code == LBN_DBLCLK) fire(list.onDblClick);
    };
    HWND window = createChild(list, L"LISTBOX",
                              WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                              WS_EX_CLIENTEDGE, bounds);
    SendMessageW(window, LB_SETITEMHEIGHT, 0, list.itemHeight());
    SetWindowSubclass(window, listProc, 0, DWORD_PTR(&list));
}

void native::showLines(ListBox& list) {
    HWND window = list.impl().hwnd;
    if (!window) return;
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window, LB_RESETCONTENT, 0, 0);
    std::size_t characters = 0;
    for (const auto& line : list.lines()) characters += line.size() + 1;
    SendMessageW(window, LB_INITSTORAGE, list.lines().size(), characters * sizeof(wchar_t));
    for (const auto& line : list.lines()) SendMessageW(window, LB_ADDSTRING, 0, LPARAM(wide(line)));
    SendMessageW(window, LB_SETCURSEL, WPARAM(-1), 0);
    SendMessageW(window, LB_SETTOPINDEX, 0, 0);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

void native::showSelection(ListBox& list) {
    if (HWND window = list.impl().hwnd) SendMessageW(window, LB_SETCURSEL, WPARAM(list.itemIndex()), 0);
}

int native::topIndex(const ListBox& list) {
    HWND window = list.impl().hwnd;
    return window ? int(SendMessageW(window, LB_GETTOPINDEX, 0, 0)) : 0;
}

void native::setTopIndex(ListBox& list, int index) {
    if (HWND window = list.impl().hwnd) SendMessageW(window, LB_SETTOPINDEX, WPARAM(index), 0);
}

int native::visibleRows(const ListBox& list) {
    HWND window = list.impl().hwnd;
    if (!window) return 1;
    RECT r;
    GetClientRect(window, &r);
    return std::max(1, int(r.bottom - r.top) / list.itemHeight());
}

}  // namespace platform
