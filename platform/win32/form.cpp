// Forms: top-level windows of our own class, sized by their client area, with the layer's Tab
// order in place of the dialog manager's.
#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "platform/text.h"
#include "platform/win32/win32.h"

namespace platform {

using namespace win32;

namespace {

Form* formOf(HWND window) {
    Control* control = controlOf(window);
    return control && control->impl().isForm ? static_cast<Form*>(control) : nullptr;
}

bool canFocus(const Control* c) {
    HWND w = c ? c->impl().hwnd : nullptr;
    return w && IsWindowVisible(w) && IsWindowEnabled(w);
}

bool focusFirst(Form& form) {
    for (Control* c : form.tabOrder())
        if (canFocus(c)) {
            focusControl(*c);
            if (containsFocus(*c)) return true;
        }
    return false;
}

// Tab and Shift+Tab go round the form's order and nowhere else.
void tab(Form& form, bool forward) {
    std::vector<Control*> order;
    for (Control* c : form.tabOrder())
        if (canFocus(c)) order.push_back(c);
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (containsFocus(*order[i])) at = i;
    const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    focusControl(*order[next]);
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (containerMessage(window, message, wParam, lParam, result)) return result;
    Form* form = formOf(window);
    if (form) switch (message) {
            case WM_CLOSE:
                // A frame without a system menu offers no way to close it.
                if (form->style().systemMenu) fire([form] { form->close(); });
                return 0;
            case WM_ACTIVATE:
                // Coming back to the window brings the focus back to where it was.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND focus = GetFocus();
                    if (focus && IsChild(window, focus)) form->impl().focusOnReturn = focus;
                } else {
                    HWND back = form->impl().focusOnReturn;
                    if (back && IsWindow(back) && IsChild(window, back) && IsWindowVisible(back) &&
                        IsWindowEnabled(back))
                        SetFocus(back);
                    else
                        focusFirst(*form);
                }
                return 0;
            case WM_ERASEBKGND: {
                RECT r;
                GetClientRect(window, &r);
                FillRect(HDC(wParam), &r, backgroundBrush(form));
                return 1;
            }
            case WM_DESTROY:
                if (mainWindow() == window) setMainWindow(nullptr);
                break;
            default: break;
        }
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD windowStyle(const FormStyle& style) {
    DWORD s = WS_CAPTION | WS_CLIPCHILDREN;
    if (style.systemMenu) {
        s |= WS_SYSMENU;
        if (style.minimizeBox) s |= WS_MINIMIZEBOX;
        if (style.maximizeBox) s |= WS_MAXIMIZEBOX;
    }
    s |= style.sizeable ? WS_THICKFRAME : WS_BORDER;
    return s;
}

}  // namespace

namespace win32 {

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void registerClasses() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = formProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // The program's own icon (resource 1, drawn at every size Windows shows) when it has one.
    form.hIcon = LoadIconW(form.hInstance, MAKEINTRESOURCEW(1));
    form.lpszClassName = formClass;
    RegisterClassExW(&form);

    WNDCLASSEXW control = form;
    control.lpfnWndProc = controlProc;
    control.hIcon = nullptr;
    control.hbrBackground = nullptr;
    control.lpszClassName = win32::controlClass;
    RegisterClassExW(&control);
}

bool preTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    Form* form = formOf(GetAncestor(message.hwnd, GA_ROOT));
    if (!form || form->tabOrder().empty() || !IsWindowEnabled(form->impl().hwnd)) return false;
    const bool forward = GetKeyState(VK_SHIFT) >= 0;
    fire([form, forward] { tab(*form, forward); });
    return true;
}

void showForm(Form& form, int command) {
    HWND window = form.impl().hwnd;
    if (!window) return;
    Application::instance().initialize();
    const bool mapping = !IsWindowVisible(window);
    if (command == SW_SHOWNORMAL) {
        // Not ShowWindow: its first call in a process may take the start's show command instead,
        // which belongs to the main window alone.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    } else {
        ShowWindow(window, command);
    }
    if (mapping && !containsFocus(form) && GetActiveWindow() == window) focusFirst(form);
    // Callers paint into the window right after showing it (the wait window's gauge).
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace win32

Form::Form(std::string name, const FormStyle& style, Form* owner)
    : Container(nullptr, std::move(name), style.font), style_(style), caption_(style.caption) {
    Application::instance().initialize();
    const DWORD windowStyle = ::platform::windowStyle(style);
    const DWORD exStyle = style.stayOnTop ? WS_EX_TOPMOST : 0;
    RECT r{0, 0, std::max(1, style.clientWidth), std::max(1, style.clientHeight)};
    AdjustWindowRectEx(&r, windowStyle, FALSE, exStyle);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (style.centred) {
        // The whole window, frame included, in the middle of the screen.
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    HWND ownerWindow = owner ? owner->impl().hwnd : nullptr;
    HWND window = CreateWindowExW(exStyle, formClass, wide(caption_), windowStyle, x, y, width, height, ownerWindow,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) throw std::runtime_error("cannot create the window " + name_ + ": " + errorText(GetLastError()));
    impl_->isForm = true;
    bind(*this, window);
    // The first form made without an owner is the main one until run() says otherwise.
    if (!owner && !mainWindow()) setMainWindow(window);
}

Form::~Form() {
    HWND window = impl_->hwnd;
    if (!window) return;
    // Its controls' windows go down with it.
    for (Control* child : impl_->children) child->impl().hwnd = nullptr;
    impl_->hwnd = nullptr;
    DestroyWindow(window);
    if (impl_->icon) DestroyIcon(impl_->icon);
}

void Form::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (impl_->hwnd) SetWindowTextW(impl_->hwnd, wide(caption_));
}

Rect Form::clientRect() const {
    HWND window = impl_->hwnd;
    if (!window) return {};
    RECT r;
    GetClientRect(window, &r);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, r.right - r.left, r.bottom - r.top};
}

void Form::show() { showForm(*this, SW_SHOWNORMAL); }

void Form::close() {
    HWND window = impl_->hwnd;
    if (!window) return;
    // Windows this one owns close with it.
    for (HWND other = GetWindow(GetDesktopWindow(), GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT))
        if (GetWindow(other, GW_OWNER) == window)
            if (Form* owned = formOf(other)) owned->close();
    ShowWindow(window, SW_HIDE);
}

bool Form::shown() const { return impl_->hwnd && IsWindowVisible(impl_->hwnd); }

void Form::setTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }

void Form::setIconPng(const std::vector<std::uint8_t>& png) {
    HWND window = impl_->hwnd;
    if (!window) return;
    // The executable's own icon stands for the program at every size; a picture given here
    // serves a program without one.
    if (GetClassLongPtrW(window, GCLP_HICON)) return;
    const char* const bad = "the window icon is not a readable PNG picture";
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < sizeof signature || !std::equal(std::begin(signature), std::end(signature), png.begin()))
        throw std::runtime_error(bad);
    // The system reads PNG icons itself (Windows Vista and later).
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(png.data()), DWORD(png.size()), TRUE, 0x00030000, 0, 0,
                                          LR_DEFAULTCOLOR);
    if (!icon) throw std::runtime_error(bad);
    SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(icon));
    if (impl_->icon) DestroyIcon(impl_->icon);
    impl_->icon = icon;
}

}  // namespace platform
