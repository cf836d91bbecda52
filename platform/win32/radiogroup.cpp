// The radio group: a group box with one automatic radio button per item, stacked evenly as the
// designs' groups lay them out, in a window of its own so that groups do not share a choice.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/win32.h"

namespace platform {

using namespace win32;

namespace {

std::vector<HWND> buttonsOf(const Control& group) {
    std::vector<HWND> buttons;
    HWND window = group.impl().hwnd;
    if (!window) return buttons;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) buttons.push_back(child);
    return buttons;
}

int checked(const Control& group) {
    const auto buttons = buttonsOf(group);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (SendMessageW(buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return int(i);
    return -1;
}

HWND groupBoxOf(const Control& group) {
    HWND window = group.impl().hwnd;
    for (HWND child = window ? GetWindow(window, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) return child;
    return nullptr;
}

// A click, Space or an arrow on a button: an event only when the choice really changed.
void userChanged(RadioGroup& group) {
    const int now = checked(group);
    if (now == group.impl().chosen) return;
    group.impl().chosen = now;
    fire(group.onClick);
}

int textHeight(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

// Buttons share the height below the caption evenly; the remainder is split above and below.
void arrange(RadioGroup& group, Rect bounds) {
    const auto buttons = buttonsOf(group);
    const int n = int(buttons.size());
    if (n == 0) return;
    const int th = textHeight(group.impl().hwnd, group.impl().font);
    const int free = std::max(0, bounds.height - th - 5);
    const int each = free / n;
    const int top = th + 1 + (free % n) / 2;
    for (int i = 0; i < n; ++i)
        SetWindowPos(buttons[std::size_t(i)], nullptr, 8, top + i * each, std::max(0, bounds.width - 10), each,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// Arrows go round the group's enabled items and choose the one they land on.
LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& group = *reinterpret_cast<RadioGroup*>(data);
    if (message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        const bool back = wParam == VK_UP || wParam == VK_LEFT;
        const bool ahead = wParam == VK_DOWN || wParam == VK_RIGHT;
        if (back || ahead) {
            const auto buttons = buttonsOf(group);
            const int n = int(buttons.size());
            const int from = int(std::find(buttons.begin(), buttons.end(), window) - buttons.begin());
            int to = from;
            for (int step = 0; step < n; ++step) {
                to = (to + (ahead ? 1 : n - 1)) % n;
                HWND b = buttons[std::size_t(to)];
                if (IsWindowEnabled(b) && IsWindowVisible(b)) break;
            }
            for (int i = 0; i < n; ++i)
                SendMessageW(buttons[std::size_t(i)], BM_SETCHECK, i == to ? BST_CHECKED : BST_UNCHECKED, 0);
            SetFocus(buttons[std::size_t(to)]);
            userChanged(group);
            return 0;
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

RadioGroup::RadioGroup(Container& parent, std::string name, Rect bounds, std::u16string caption,
                       std::vector<std::u16string> items, int itemIndex, Font font)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)), items_(std::move(items)) {
    impl_->command = [](Control& control, WORD code) {
        if (code == BN_CLICKED) userChanged(static_cast<RadioGroup&>(control));
    };
    // Not clipping its children: the group box leaves its inside to its parent to paint.
    HWND window = createChild(*this, parent, controlClass, 0, WS_EX_CONTROLPARENT, bounds);
    auto child = [&](const std::u16string& text, DWORD style, Rect place) {
        HWND w = CreateWindowExW(0, L"BUTTON", wide(text), WS_CHILD | WS_VISIBLE | style, place.left,
                                 place.top, place.width, place.height, window, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
        if (!w) throw std::runtime_error("cannot create the control " + name_ + ": " + errorText(GetLastError()));
        bind(*this, w);
        SendMessageW(w, WM_SETFONT, WPARAM(impl_->font), FALSE);
        return w;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        HWND button = child(items_[i], BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), {});
        SetWindowSubclass(button, buttonProc, 0, DWORD_PTR(this));
    }
    // Below the buttons, and drawing nothing over them.
    HWND box = child(caption_, BS_GROUPBOX | WS_CLIPSIBLINGS, {0, 0, bounds.width, bounds.height});
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    arrange(*this, bounds);
    setItemIndex(itemIndex);
}

void RadioGroup::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (HWND box = groupBoxOf(*this)) SetWindowTextW(box, wide(caption_));
}

void RadioGroup::setItem(int index, std::u16string text) {
    items_.at(index) = std::move(text);
    const auto buttons = buttonsOf(*this);
    if (std::size_t(index) < buttons.size()) SetWindowTextW(buttons[std::size_t(index)], wide(items_[index]));
}

int RadioGroup::itemIndex() const { return impl_->hwnd ? impl_->chosen : -1; }

void RadioGroup::setItemIndex(int index) {
    // Out of range picks the nearest end, as the designs' groups do.
    index = std::clamp(index, -1, count() - 1);
    impl_->chosen = index;
    const auto buttons = buttonsOf(*this);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        SendMessageW(buttons[i], BM_SETCHECK, int(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

Rect RadioGroup::itemBounds(int index) const {
    const auto buttons = buttonsOf(*this);
    if (index < 0 || std::size_t(index) >= buttons.size()) return {};
    RECT r;
    GetWindowRect(buttons[std::size_t(index)], &r);
    MapWindowPoints(HWND_DESKTOP, impl_->hwnd, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

namespace win32 {

// Tab lands on the group's chosen item, or on its first when none is chosen.
bool focusRadioGroup(Control& control) {
    if (!dynamic_cast<RadioGroup*>(&control)) return false;
    const auto buttons = buttonsOf(control);
    const int n = int(buttons.size());
    if (n == 0) return false;
    const int chosenIndex = control.impl().chosen;
    int target = chosenIndex >= 0 ? chosenIndex : 0;
    for (int step = 0; step < n && !(IsWindowEnabled(buttons[std::size_t(target)]) &&
                                     IsWindowVisible(buttons[std::size_t(target)]));
         ++step)
        target = (target + 1) % n;
    SetFocus(buttons[std::size_t(target)]);
    return true;
}

}  // namespace win32
}  // namespace platform
