// The radio group: a group box with one automatic radio button per item at the layer's places,
// in a window of its own so that groups do not share a choice.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/native.h"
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

// Arrows follow the layer's rules instead of the dialog manager's.
LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& group = *reinterpret_cast<RadioGroup*>(data);
    if (message == WM_KEYDOWN)
        if (const auto key = layerKey(wParam); key && group.keyDown(*key)) return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void native::create(RadioGroup& group, Rect bounds) {
    group.impl().command = [](Control& control, WORD code) {
        // A click or Space on a button.
        if (code == BN_CLICKED) static_cast<RadioGroup&>(control).userChose(checked(control));
    };
    // Not clipping its children: the group box leaves its inside to its parent to paint.
    // The group's own window carries the name a screen reader reads for it (the group box draws the
    // caption).
    HWND window = createChild(group, controlClass, 0, WS_EX_CONTROLPARENT, bounds, group.title());
    auto child = [&](const std::u16string& text, DWORD style, Rect place) {
        HWND w = CreateWindowExW(0, L"BUTTON", wide(text), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                 place.width, place.height, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!w) throw std::runtime_error("cannot create the control " + group.name() + ": " + errorText(GetLastError()));
        bind(group, w);
        SendMessageW(w, WM_SETFONT, WPARAM(group.impl().font), FALSE);
        return w;
    };
    for (int i = 0; i < group.count(); ++i) {
        HWND button = child(group.item(i), BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), group.itemBounds(i));
        SetWindowSubclass(button, buttonProc, 0, DWORD_PTR(&group));
    }
    // Below the buttons, and drawing nothing over them.
    HWND box = child(group.caption(), BS_GROUPBOX | WS_CLIPSIBLINGS, {0, 0, bounds.width, bounds.height});
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void native::showCaption(RadioGroup& group) {
    if (HWND box = groupBoxOf(group)) SetWindowTextW(box, wide(group.caption()));
    if (HWND window = group.impl().hwnd) SetWindowTextW(window, wide(group.title()));
    tellNameChanged(group, false);
}

void native::showItem(RadioGroup& group, int index) {
    const auto buttons = buttonsOf(group);
    if (std::size_t(index) < buttons.size()) SetWindowTextW(buttons[std::size_t(index)], wide(group.item(index)));
}

void native::showChoice(RadioGroup& group) {
    const auto buttons = buttonsOf(group);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        SendMessageW(buttons[i], BM_SETCHECK, int(i) == group.itemIndex() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void native::focusItem(RadioGroup& group, int index) {
    const auto buttons = buttonsOf(group);
    if (std::size_t(index) < buttons.size()) SetFocus(buttons[std::size_t(index)]);
}

int native::focusedItem(const RadioGroup& group) {
    const auto buttons = buttonsOf(group);
    const auto at = std::find(buttons.begin(), buttons.end(), GetFocus());
    return at == buttons.end() ? -1 : int(at - buttons.begin());
}

}  // namespace platform
