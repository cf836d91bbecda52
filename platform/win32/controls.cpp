// The plain controls over Win32: the shared Control part, panel, label, button, picture view and
// gauge, and what their containers do for them.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/native.h"
#include "platform/picturefit.h"
#include "platform/win32/win32.h"

namespace platform {

namespace win32 {

namespace {

// Ties each native window to its Control through a window property, so that a message that brings
// only a window handle can find its object. A create function puts hooks such as paint or command
// into the control's Impl, and createChild makes the window, binds it and enters it in the
// parent's list of children. After that controlProc and containerMessage look the control up and
// call its hooks, and clicks go out through fire. Teardown in ImplDeleter uses the same list to
// drop handles that the system destroys together with a parent.
constexpr wchar_t controlProperty[] = L"VelmoraControl";

// Starts with the control itself, so a form finds itself. The result is null when the chain of
// parents ends without a form, and both colour functions below allow for that.
const Form* formAbove(const Control* control) {
    while (control && !control->impl().isForm) control = control->parent();
    return static_cast<const Form*>(control);
}

// The windows of a control's children went down with its own.
void forgetChildren(Control& control) {
    // Goes all the way down, since destroying a window takes its whole subtree with it. A
    // descendant that kept its handle would later pass a dead one to DestroyWindow.
    for (Control* child : control.impl().children) {
        forgetChildren(*child);
        child->impl().hwnd = nullptr;
    }
}

// Used by controlProc for a control that has no paint hook of its own.
void paintBackground(Control& control, HDC dc, const RECT& client) {
    FillRect(dc, &client, backgroundBrush(control.parent()));
}

}  // namespace

// Null is a normal answer: a WM_COMMAND from a menu has no window, and windows that were never
// bound have no property.
Control* controlOf(HWND window) { return window ? static_cast<Control*>(GetPropW(window, controlProperty)) : nullptr; }

// The first window bound becomes the control's main one. Further windows only get the property, so
// that their messages lead to the same control.
void bind(Control& control, HWND window) {
    if (!control.impl().hwnd) control.impl().hwnd = window;
    SetPropW(window, controlProperty, &control);
}

// The control needs a parent and an attached Impl. On failure this throws before anything is
// recorded, so the parent's list holds only children whose window was made.
HWND createChild(Control& control, const wchar_t* windowClass, DWORD style, DWORD exStyle, Rect bounds,
                 const std::u16string& text) {
    Container& parent = *control.parent();
    HWND parentWindow = parent.impl().hwnd;
    HWND window = CreateWindowExW(exStyle, windowClass, wide(text), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                  bounds.left, bounds.top, bounds.width, bounds.height, parentWindow, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw std::runtime_error("cannot create the control " + control.name() + ": " + errorText(GetLastError()));
    // Above the controls made before it, as the designs paint them: a label that grows over a
    // later neighbour stays below it.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The property exists only from here on: messages sent while CreateWindowExW runs find no
    // control and get the default handling.
    bind(control, window);
    parent.impl().children.push_back(&control);
    // The window merely uses the font. The Impl owns it and has to keep it as long as the window
    // lives.
    if (control.impl().font) SendMessageW(window, WM_SETFONT, WPARAM(control.impl().font), FALSE);
    return window;
}

// COLORREF keeps red in the low byte, the reverse of the layer's colours: clNavy, 0x000080,
// becomes 0x800000.
COLORREF colorRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

COLORREF background(const Container* container) {
    // clButtonFace stands for the system's current button colour, not for its literal value.
    // backgroundBrush makes the same choice; if the two differed, text would sit on a patch of
    // another colour.
    const Form* form = formAbove(container);
    const std::uint32_t color = form ? form->style().color : clButtonFace;
    return color == clButtonFace ? GetSysColor(COLOR_BTNFACE) : colorRef(color);
}

HBRUSH backgroundBrush(const Container* container) {
    const Form* form = formAbove(container);
    const std::uint32_t color = form ? form->style().color : clButtonFace;
    if (color == clButtonFace) return GetSysColorBrush(COLOR_BTNFACE);
    // A handful of colours at most, kept for the life of the program.
    static std::map<std::uint32_t, HBRUSH> brushes;
    // A colour asked for the first time gets a null entry, filled below. If the brush cannot be
    // created the entry stays null and the next call tries again.
    HBRUSH& brush = brushes[color];
    if (!brush) brush = CreateSolidBrush(colorRef(color));
    return brush;
}

// True means handled, with result as the answer to return. On false result is untouched and the
// caller goes on with its own handling.
bool containerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            // The system sends a control's notices to its parent; this hands the notice code back
            // to the child that raised it.
            Control* child = controlOf(HWND(lParam));
            if (!child || !child->impl().command) return false;
            child->impl().command(*child, HIWORD(wParam));
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // Children show their container's colour and their own font's.
            auto* container = static_cast<Container*>(controlOf(window));
            Control* child = controlOf(HWND(lParam));
            HDC dc = HDC(wParam);
            SetBkColor(dc, background(container));
            if (child) SetTextColor(dc, colorRef(child->font().color));
            // The system paints with this brush after the return and does not delete it, so it
            // must be one that lives on, as those from backgroundBrush do.
            result = LRESULT(backgroundBrush(container));
            return true;
        }
        // A child's default handling offers this message to its parent first, so the container
        // decides for the window under the mouse. A screen cursor other than Default wins
        // everywhere, borders included; otherwise the child's own cursor counts, within its client
        // area only. With both at Default the system chooses.
        case WM_SETCURSOR: {
            const Cursor screen = Application::instance().cursor();
            Control* under = controlOf(HWND(wParam));
            Cursor wanted = screen;
            if (screen == Cursor::Default && under && LOWORD(lParam) == HTCLIENT) wanted = under->impl().cursor;
            if (wanted == Cursor::Default && screen == Cursor::Default) return false;
            SetCursor(cursorHandle(wanted));
            // TRUE ends the matter; otherwise the child would go on to set its class cursor over
            // this one.
            result = TRUE;
            return true;
        }
        default: return false;
    }
}

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (containerMessage(window, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_GETOBJECT:
            if (answerGetObject(window, wParam, lParam, result)) return result;
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_ERASEBKGND: return 1;  // painting covers everything
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            RECT client;
            GetClientRect(window, &client);
            // Nothing may unwind through the system's frames: a picture that cannot be drawn (no
            // memory for a strip) leaves what was there.
            try {
                if (Control* control = controlOf(window))
                    (control->impl().paint ? control->impl().paint : paintBackground)(*control, dc, client);
            } catch (...) {
            }
            EndPaint(window, &ps);
            return 0;
        }
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace win32

using namespace win32;

// ---- Every control -------------------------------------------------------------------

Control::Impl* native::attach(Control& control) {
    // The caller takes ownership. The owner pointer is there for ImplDeleter, which is handed the
    // Impl alone and must find the control from it.
    auto* impl = new Control::Impl;
    impl->owner = &control;
    impl->font = createFont(control.font());
    return impl;
}

void Control::ImplDeleter::operator()(Impl* impl) const {
    Control& control = *impl->owner;
    // Must come before DestroyWindow, because the child objects may outlive this one and would
    // keep handles to windows that are gone.
    forgetChildren(control);
    // A child destroyed later then skips the next step, which would otherwise reach into this
    // freed Impl.
    for (Control* child : impl->children) child->parent_ = nullptr;
    if (control.parent_) std::erase(control.parent_->impl_->children, &control);
    if (impl->tooltip) DestroyWindow(impl->tooltip);
    if (impl->hwnd) DestroyWindow(impl->hwnd);
    for (HICON icon : impl->icons)
        if (icon) DestroyIcon(icon);
    // Only after the window is gone, since it draws with this font until then.
    if (impl->font) DeleteObject(impl->font);
    delete impl;
}

Rect native::bounds(const Control& control) {
    HWND window = control.impl().hwnd;
    if (!window) return {};
    // A form reports its client area in screen coordinates; other controls report their whole
    // window relative to the parent's client area.
    if (control.impl().isForm) {
        const auto& form = static_cast<const Form&>(control);
        const Point origin = form.clientOrigin();
        const Size size = form.clientSize();
        return {origin.x, origin.y, size.width, size.height};
    }
    RECT r;
    GetWindowRect(window, &r);
    // Two points make up the rectangle's corners. With the parent's client area at (100, 200) on
    // the screen, a window from (110, 220) to (210, 245) gives {10, 20, 100, 25}.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void native::setBounds(Control& control, Rect bounds) {
    HWND window = control.impl().hwnd;
    if (!window) return;
    // SWP_NOZORDER keeps the stacking that createChild set up.
    SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
    // What it gave up shows the parent again.
    InvalidateRect(GetParent(window), nullptr, TRUE);
}

// IsWindowVisible looks at the ancestors too, so a shown control on a hidden panel counts as not
// visible.
bool native::visible(const Control& control) { return control.impl().hwnd && IsWindowVisible(control.impl().hwnd); }

void native::setVisible(Control& control, bool value) {
    HWND window = control.impl().hwnd;
    if (!window) return;
    // Forms take the route of show and close, so that hiding one through this property is the same
    // as closing it.
    if (control.impl().isForm) {
        if (value)
            static_cast<Form&>(control).show();
        else
            static_cast<Form&>(control).close();
        return;
    }
    // SW_SHOWNA leaves activation alone: a control that appears does not pull the user away from
    // the active window.
    ShowWindow(window, value ? SW_SHOWNA : SW_HIDE);
}

// Reads the window's own flag only; a disabled parent does not show here.
bool native::enabled(const Control& control) { return control.impl().hwnd && IsWindowEnabled(control.impl().hwnd); }

void native::setEnabled(Control& control, bool value) {
    HWND window = control.impl().hwnd;
    if (!window) return;
    // The loop that follows reaches direct children only and gives them all the same value,
    // whatever each had before.
    EnableWindow(window, value);
    // Children of our own containers show it too (a radio group's buttons).
    if (!control.impl().isForm)
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            EnableWindow(child, value);
}

bool native::focused(const Control& control) { return containsFocus(control); }

void native::focus(Control& control) {
    if (HWND window = control.impl().hwnd) SetFocus(window);
}

void native::showHint(Control& control) {
    const Control::Impl& impl = control.impl();
    if (!impl.tooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The parent window and the label's window together identify the tool, so both must match what
    // create(Label&) registered.
    tool.hwnd = GetParent(impl.hwnd);
    tool.uId = UINT_PTR(impl.hwnd);
    tool.lpszText = const_cast<wchar_t*>(wide(control.hint()));
    SendMessageW(impl.tooltip, TTM_UPDATETIPTEXTW, 0, LPARAM(&tool));
}

// Without wrapping, the size is that of the single line. With a wrapWidth of 120 the width comes
// back as 120 even when the lines are shorter, and only the height is measured. Zero or less means
// no wrapping.
std::optional<Size> native::textSize(const Control& control, std::u16string_view text, int wrapWidth) {
    // The screen's device context serves here, so text can be measured before the control has a
    // window.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, control.impl().font);
    const std::u16string s(text);
    RECT r{0, 0, std::max(wrapWidth, 0), 0};
    DrawTextW(dc, wide(s), int(s.size()), &r, DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    // The font must be out of the device context before that is released, and before the control
    // can delete it.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return Size{wrapWidth > 0 ? wrapWidth : int(r.right - r.left), int(r.bottom - r.top)};
}

int native::lineHeight(const Control& control) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, control.impl().font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Ascent plus descent, without the extra leading a font may suggest between lines; 0 if the
    // metrics cannot be read.
    return metrics.tmHeight;
}

namespace win32 {

bool containsFocus(const Control& control) {
    HWND window = control.impl().hwnd;
    HWND focus = GetFocus();
    // IsChild covers descendants at any depth, which is how a radio group counts as focused
    // through one of its buttons.
    return window && focus && (focus == window || IsChild(window, focus));
}

std::optional<Key> layerKey(WPARAM key) {
    // A negative state means the key is down. With Ctrl or Alt held no key belongs to the layer.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return std::nullopt;
    switch (key) {
        case VK_UP: return Key::Up;
        case VK_DOWN: return Key::Down;
        case VK_LEFT: return Key::Left;
        case VK_RIGHT: return Key::Right;
        case VK_PRIOR: return Key::PageUp;
        case VK_NEXT: return Key::PageDown;
        case VK_HOME: return Key::Home;
        case VK_END: return Key::End;
        case VK_BACK: return Key::Backspace;
        default: return std::nullopt;
    }
}

}  // namespace win32

// ---- Panel ---------------------------------------------------------------------------

namespace {

// The default panel: a raised bevel one pixel wide round the client area.
void paintPanel(Control& control, HDC dc, const RECT& client) {
    // A panel has no colour of its own: it takes the form's, and the bevel is drawn over the fill.
    FillRect(dc, &client, backgroundBrush(control.parent()));
    RECT edge = client;
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace

void native::create(Panel& panel, Rect bounds) {
    // Set before the window exists, because it is created visible and can be asked to paint as
    // soon as messages run.
    panel.impl().paint = paintPanel;
    // WS_CLIPCHILDREN keeps the panel's fill from painting over the controls on it.
    createChild(panel, controlClass, WS_CLIPCHILDREN, 0, bounds);
}

// ---- Label ---------------------------------------------------------------------------

namespace {

// Clicks on release inside, as the designs' labels do; the static control's own notice comes on
// the press. The second press of a double click is no click: without the capture its release
// clicks nothing.
LRESULT CALLBACK labelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& label = *reinterpret_cast<Label*>(data);
    switch (message) {
        case WM_LBUTTONDOWN:
            // With the capture the release arrives here even when the mouse has left the label, so
            // it can be told apart from a click.
            SetCapture(window);
            return 0;
        case WM_LBUTTONDBLCLK: return 0;
        case WM_LBUTTONUP: {
            // Read before ReleaseCapture, which would make the answer false.
            const bool captured = GetCapture() == window;
            if (captured) ReleaseCapture();
            RECT r;
            GetClientRect(window, &r);
            // Under capture the mouse may be left of or above the label, so the coordinates are
            // signed: 0xFFFB is -5.
            const POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
            // The capture is already released, so a callback that opens a message box does not run
            // with the mouse still held by the label.
            if (captured && PtInRect(&r, at)) fire(label.onClick);
            return 0;
        }
        default: return DefSubclassProc(window, message, wParam, lParam);
    }
}

}  // namespace

void native::create(Label& label, Rect bounds) {
    const Label::Style& style = label.style();
    // Word wrap is asked about only for left alignment: the static control has no unwrapped
    // variant of the right and centred styles.
    DWORD align = style.alignment == Alignment::Right ? SS_RIGHT
                  : style.alignment == Alignment::Center ? SS_CENTER
                  : style.wordWrap ? SS_LEFT
                                   : SS_LEFTNOWORDWRAP;
    label.impl().cursor = style.cursor;
    // Without SS_NOTIFY a static control lets the mouse through to its parent, and labelProc would
    // see no clicks. SS_NOPREFIX shows an ampersand as it is, which agrees with how textSize
    // measures.
    HWND window = createChild(label, L"STATIC", align | SS_NOTIFY | SS_NOPREFIX, 0, bounds, label.caption());
    SetWindowSubclass(window, labelProc, 0, DWORD_PTR(&label));
    if (style.showHint) {
        HWND top = GetAncestor(window, GA_ROOT);
        HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       0, 0, 0, 0, top, nullptr, GetModuleHandleW(nullptr), nullptr);
        label.impl().tooltip = tooltip;
        TTTOOLINFOW tool{};
        // The size without the structure's last, reserved field; older common controls refuse the
        // full one.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // The tool is named by its window handle, and the tooltip watches that window's mouse
        // messages itself, so nobody has to relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(window);
        tool.uId = UINT_PTR(window);
        tool.lpszText = const_cast<wchar_t*>(win32::wide(label.hint()));
        // If the tooltip could not be made the label works on without a hint, and showHint then
        // does nothing.
        if (tooltip) SendMessageW(tooltip, TTM_ADDTOOLW, 0, LPARAM(&tool));
    }
}

void native::showCaption(Label& label) {
    if (HWND window = label.impl().hwnd) SetWindowTextW(window, wide(label.caption()));
}

// ---- Button --------------------------------------------------------------------------

void native::create(Button& button, Rect bounds) {
    // Reached from containerMessage when the parent gets the button's WM_COMMAND. Notices other
    // than a click are dropped.
    button.impl().command = [](Control& control, WORD code) {
        if (code == BN_CLICKED) fire(static_cast<Button&>(control).onClick);
    };
    createChild(button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, bounds, button.caption());
}

// ---- PictureView ---------------------------------------------------------------------

namespace {

// Negative heights are top-down.
BITMAPINFOHEADER dibHeader(int width, int height, int bits) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = BI_RGB;
    return header;
}

// One strip of the shown picture, shrunk by nearest pixel, as a top-down 24-bit DIB.
constexpr int stripRows = 8;

// Fills the background round the picture, then draws by one of two ways, depending on the
// display's colour depth. It may throw when memory runs out; controlProc catches that.
void paintPicture(Control& control, HDC dc, const RECT& client) {
    auto& view = static_cast<PictureView&>(control);
    const Rect r = view.drawnRect();
    // The background round the picture only, so that the picture does not flicker.
    const int saved = SaveDC(dc);
    if (r.width > 0 && r.height > 0) ExcludeClipRect(dc, r.left, r.top, r.left + r.width, r.top + r.height);
    FillRect(dc, &client, backgroundBrush(control.parent()));
    // Lifts the exclusion again, without which the picture itself would be clipped away.
    RestoreDC(dc, saved);
    if (r.width <= 0 || r.height <= 0) return;

    const Bitmap& picture = view.picture();
    if (Application::instance().screenDepth() <= 8) {
        // Few colours: the system's halftone stretch mixes them best.
        struct {
            BITMAPINFOHEADER header;
            // BITMAPINFO declares room for one colour only, while an indexed picture needs the
            // full table right behind the header.
            RGBQUAD colors[256];
        } info{};
        const bool indexed = picture.pixelFormat() == PixelFormat::Indexed8;
        // The sign of the height tells the system the order of the rows in memory, so the pixels
        // can be used where they lie, without a copy.
        info.header = dibHeader(picture.width(), picture.bottomUp() ? picture.height() : -picture.height(),
                                indexed ? 8 : 24);
        if (indexed) {
            const auto& palette = picture.palette();
            // A shorter palette leaves the remaining entries black; entries past 256 are ignored.
            for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
                info.colors[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
            info.header.biClrUsed = 256;
        }
        // The system wants the lowest address. In a bottom-up picture that is the last row, in a
        // top-down one the first.
        const std::uint8_t* bits = picture.scanLine(picture.bottomUp() ? picture.height() - 1 : 0);
        SetStretchBltMode(dc, HALFTONE);
        // Windows requires the brush origin to be set after choosing HALFTONE, or the dither
        // pattern may be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, r.left, r.top, r.width, r.height, 0, 0, picture.width(), picture.height(), bits,
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
        return;
    }

    // The layer's nearest-pixel stretch, a strip at a time, drawn one to one: neither a stretched
    // copy of the whole picture nor the system's own choice of pixels.
    static NearestStretch stretch;  // its working memory kept from paint to paint
    // Must precede the calls of row, which work from the picture and target size given here.
    stretch.map(picture, r.width, r.height);
    // DIB rows are padded to a multiple of four bytes: 101 pixels take 303 bytes and are stored in
    // 304.
    const std::size_t rowBytes = (std::size_t(r.width) * 3 + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> strip(rowBytes * stripRows);
    BITMAPINFO info{};
    info.bmiHeader = dibHeader(r.width, 0, 24);
    SetStretchBltMode(dc, COLORONCOLOR);
    // A height of 20 gives strips of 8, 8 and 4 rows. The buffer always has room for 8, and a
    // shorter last strip uses only its start.
    for (int top = 0; top < r.height; top += stripRows) {
        const int rows = std::min(stripRows, r.height - top);
        for (int y = 0; y < rows; ++y)
            stretch.row(top + y, 0, r.width, strip.data() + rowBytes * std::size_t(y), NearestStretch::Order::Bgr);
        // Negative because the strip is filled from the top down, and set each time because the
        // last strip may be shorter.
        info.bmiHeader.biHeight = -rows;
        StretchDIBits(dc, r.left, r.top + top, r.width, rows, 0, 0, r.width, rows, strip.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }
}

}  // namespace

void native::create(PictureView& view, Rect bounds) {
    view.impl().paint = paintPicture;
    createChild(view, controlClass, 0, 0, bounds);
}

void native::showPicture(PictureView& view) {
    if (HWND window = view.impl().hwnd) InvalidateRect(window, nullptr, FALSE);
    tellNameChanged(view, false);
}

// ---- Gauge ---------------------------------------------------------------------------

namespace {

// A black bar on white in a one-pixel black border, the percentage centred on it: black on
// white and white on the bar. Drawn off screen first, so that it does not flicker.
void paintGauge(Control& control, HDC dc, const RECT& client) {
    const int w = client.right, h = client.bottom;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(w, 1), std::max(h, 1));
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, control.impl().font);
    const int value = static_cast<Gauge&>(control).progress();

    FillRect(memory, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
    RECT inside{1, 1, std::max(1, w - 1), std::max(1, h - 1)};
    const int filled = (inside.right - inside.left) * value / 100;
    RECT white{inside.left + filled, inside.top, inside.right, inside.bottom};
    FillRect(memory, &white, HBRUSH(GetStockObject(WHITE_BRUSH)));

    const std::u16string text = static_cast<Gauge&>(control).text();
    SetBkMode(memory, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const RECT parts[2] = {white, {inside.left, inside.top, inside.left + filled, inside.bottom}};
    for (int i = 0; i < 2; ++i) {
        const int saved = SaveDC(memory);
        IntersectClipRect(memory, parts[i].left, parts[i].top, parts[i].right, parts[i].bottom);
        SetTextColor(memory, i == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        RECT area = inside;
        DrawTextW(memory, wide(text), int(text.size()), &area, format);
        RestoreDC(memory, saved);
    }
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace

void native::create(Gauge& gauge, Rect bounds) {
    gauge.impl().paint = paintGauge;
    createChild(gauge, controlClass, 0, 0, bounds);
}

void native::showProgress(Gauge& gauge) {
    if (HWND window = gauge.impl().hwnd) {
        // No message loop runs while the caller works: paint now, and hand the drawing on to
        // the screen (Wine shows a window's drawing only when the thread next looks at its
        // queue; a wait of no time does that and handles nothing).
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        GdiFlush();
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
        tellNameChanged(gauge, true);
    }
}

}  // namespace platform
