// The list box: the system's LISTBOX with a fixed line height, whose keys and typed characters
// follow the layer's rules instead of its own.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/text.h"
#include "platform/win32/win32.h"

namespace platform {

using namespace win32;

namespace {

int selected(HWND window) { return int(SendMessageW(window, LB_GETCURSEL, 0, 0)); }

int visibleRows(HWND window, int itemHeight) {
    RECT r;
    GetClientRect(window, &r);
    return std::max(1, int(r.bottom - r.top) / std::max(1, itemHeight));
}

std::chrono::milliseconds now(const Control::Impl& impl) {
    if (impl.clock) return impl.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// A choice made by the user: the system scrolls just far enough to show it.
void userChoose(ListBox& list, int index, bool always) {
    HWND window = list.impl().hwnd;
    const int n = int(list.impl().lines.size());
    if (!window || n == 0) return;
    index = std::clamp(index, 0, n - 1);
    const bool changed = index != selected(window);
    SendMessageW(window, LB_SETCURSEL, WPARAM(index), 0);
    list.impl().chosen = index;
    if (changed || always) fire(list.onClick);
}

bool handleKey(ListBox& list, WPARAM key) {
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    HWND window = list.impl().hwnd;
    const int n = int(list.impl().lines.size());
    const int at = selected(window);
    const int page = std::max(1, visibleRows(window, list.itemHeight()) - 1);
    switch (key) {
        case VK_UP: userChoose(list, at < 0 ? 0 : at - 1, false); return true;
        case VK_DOWN: userChoose(list, at < 0 ? 0 : at + 1, false); return true;
        case VK_HOME: userChoose(list, 0, false); return true;
        case VK_END: userChoose(list, n - 1, false); return true;
        case VK_PRIOR: userChoose(list, at < 0 ? 0 : at - page, false); return true;
        case VK_NEXT: userChoose(list, at < 0 ? 0 : at + page, false); return true;
        case VK_BACK:
            if (auto line = list.impl().typeAhead.backspace(now(list.impl()), list.impl().lines))
                userChoose(list, *line, true);
            return true;
        default: return false;
    }
}

LRESULT CALLBACK listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& list = *reinterpret_cast<ListBox*>(data);
    switch (message) {
        case WM_KEYDOWN:
            if (handleKey(list, wParam)) return 0;
            break;
        case WM_CHAR: {
            const auto c = char16_t(wParam);
            // Control characters (Backspace among them, taken as a key above) type nothing.
            if (c < 0x20 || c == 0x7F) return 0;
            if (auto line = list.impl().typeAhead.type(c, now(list.impl()), list.impl().lines))
                userChoose(list, *line, true);
            return 0;
        }
        default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

ListBox::ListBox(Container& parent, std::string name, Rect bounds, Font font, int itemHeight)
    : Control(&parent, std::move(name), std::move(font)), itemHeight_(std::max(1, itemHeight)) {
    DeleteObject(impl_->font);
    impl_->font = createFont(font_, RUSSIAN_CHARSET);
    impl_->command = [](Control& control, WORD code) {
        auto& list = static_cast<ListBox&>(control);
        // The system reports every click on a line; the layer's click is a change of selection.
        if (code == LBN_SELCHANGE) {
            const int now = selected(list.impl().hwnd);
            if (now == list.impl().chosen) return;
            list.impl().chosen = now;
            fire(list.onClick);
        }
        if (code == LBN_DBLCLK) fire(list.onDblClick);
    };
    HWND window = createChild(*this, parent, L"LISTBOX",
                              WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                              WS_EX_CLIENTEDGE, bounds);
    SendMessageW(window, LB_SETITEMHEIGHT, 0, itemHeight_);
    SetWindowSubclass(window, listProc, 0, DWORD_PTR(this));
}

void ListBox::assign(const std::vector<std::u16string>& lines) {
    HWND window = impl_->hwnd;
    if (!window) return;
    // A fresh copy: assigning over the old lines would keep, line by line, the largest string each
    // place ever held.
    impl_->lines = std::vector<std::u16string>(lines);
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window, LB_RESETCONTENT, 0, 0);
    std::size_t characters = 0;
    for (const auto& line : lines) characters += line.size() + 1;
    SendMessageW(window, LB_INITSTORAGE, lines.size(), characters * sizeof(wchar_t));
    for (const auto& line : impl_->lines) SendMessageW(window, LB_ADDSTRING, 0, LPARAM(wide(line)));
    SendMessageW(window, LB_SETCURSEL, WPARAM(-1), 0);
    impl_->chosen = -1;
    SendMessageW(window, LB_SETTOPINDEX, 0, 0);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

int ListBox::count() const { return impl_->hwnd ? int(impl_->lines.size()) : 0; }

const std::u16string& ListBox::line(int index) const {
    if (!impl_->hwnd) throw std::out_of_range("list box line " + std::to_string(index) + ": the list is gone");
    const auto& lines = impl_->lines;
    if (index < 0 || index >= int(lines.size()))
        throw std::out_of_range("list box line " + std::to_string(index) + " is out of range 0 .. " +
                                std::to_string(int(lines.size()) - 1));
    return lines[std::size_t(index)];
}

int ListBox::itemIndex() const { return impl_->hwnd ? selected(impl_->hwnd) : -1; }

void ListBox::setItemIndex(int index) {
    if (!impl_->hwnd) return;
    if (index < 0 || index >= int(impl_->lines.size())) index = -1;
    SendMessageW(impl_->hwnd, LB_SETCURSEL, WPARAM(index), 0);
    impl_->chosen = index;
}

int ListBox::topIndex() const {
    return impl_->hwnd && !impl_->lines.empty() ? int(SendMessageW(impl_->hwnd, LB_GETTOPINDEX, 0, 0)) : 0;
}

void ListBox::setClock(Clock clock) { impl_->clock = std::move(clock); }

}  // namespace platform
