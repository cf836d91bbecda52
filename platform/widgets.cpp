// The portable part of the application object and of the plain controls: the state they keep and
// the rules they follow. The native work is the backend's (platform/native.h).
#include "platform/widgets.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/layout.h"
#include "platform/native.h"
#include "platform/picturefit.h"
#include "platform/text.h"

namespace platform {

namespace {

// Picture views changed by the events being handled, shown once the outermost one ends: a view
// emptied and given a picture by one handler is drawn, and named to screen readers, once.
int eventsHandled = 0;
std::vector<PictureView*> viewsToShow;

void showAfterEvent(PictureView& view) {
    if (eventsHandled == 0) {
        native::showPicture(view);
    } else if (std::find(viewsToShow.begin(), viewsToShow.end(), &view) == viewsToShow.end()) {
        viewsToShow.push_back(&view);
    }
}

void showChangedViews() {
    for (PictureView* view : std::exchange(viewsToShow, {})) native::showPicture(*view);
}

}  // namespace

// ---- Application ---------------------------------------------------------------------

Application& Application::instance() {
    static Application application;
    return application;
}

void Application::handleException(std::exception_ptr error) noexcept {
    try {
        std::u16string text;
        try {
            if (error) std::rethrow_exception(error);
            text = u"Unknown error";
        } catch (const std::exception& e) {
            text = fromUtf8(e.what());
        } catch (...) {
            text = u"Unknown error";
        }
        showMessage(text);
    } catch (...) {
        // The handler of last resort has nowhere left to report to.
    }
}

void Application::showMessage(const std::u16string& text) noexcept {
    try {
        if (messageBox_) {
            messageBox_(title_, text);
        } else {
            native::showMessageBox(title_, text);
        }
    } catch (...) {
        // Nowhere left to report to.
    }
}

void Application::dispatch(const Event& event, const Control* source) noexcept {
    if (!event) return;
    const Control* outer = std::exchange(eventSource_, source ? source : eventSource_);
    ++eventsHandled;
    try {
        event();
    } catch (...) {
        handleException(std::current_exception());
    }
    eventSource_ = outer;
    if (--eventsHandled == 0) {
        try {
            showChangedViews();
        } catch (...) {
            handleException(std::current_exception());
        }
    }
}

void Application::setCursor(Cursor cursor) {
    cursor_ = cursor;
    native::showCursor(cursor);
}

// ---- Control -------------------------------------------------------------------------

Control::Control(Container* parent, std::string name, Font font)
    : parent_(parent), name_(std::move(name)), font_(std::move(font)), impl_(native::attach(*this)) {}

Control::~Control() {
    std::erase_if(viewsToShow, [this](const PictureView* view) { return view == this; });
    // The form's keyboard order must not keep a control that is gone.
    Control* top = parent_;
    while (top && top->parent_) top = top->parent_;
    if (auto* form = dynamic_cast<Form*>(top)) {
        auto order = form->tabOrder();
        if (std::erase(order, this) > 0) form->setTabOrder(std::move(order));
    }
}

Rect Control::bounds() const { return native::bounds(*this); }
bool Control::visible() const { return native::visible(*this); }
void Control::setVisible(bool value) { native::setVisible(*this, value); }
bool Control::enabled() const { return native::enabled(*this); }
void Control::setEnabled(bool value) { native::setEnabled(*this, value); }
bool Control::focused() const { return native::focused(*this); }
void Control::setFocus() { native::focus(*this); }

void Control::setHint(std::u16string hint) {
    hint_ = std::move(hint);
    if (showsHint_) native::showHint(*this);
}

// ---- Form ----------------------------------------------------------------------------

Form::Form(std::string name, const FormStyle& style, Form* owner)
    : Container(nullptr, std::move(name), style.font), style_(style), caption_(style.caption) {
    native::create(*this, owner);
}

void Form::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    native::showCaption(*this);
}

Size Form::clientSize() const { return native::clientSize(*this); }
Point Form::clientOrigin() const { return native::clientOrigin(*this); }
void Form::show() { native::show(*this); }
void Form::close() { native::close(*this); }
bool Form::shown() const { return native::shown(*this); }
void Form::setTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }
bool Form::setIcon(std::string_view name) { return native::setIcon(*this, name); }

namespace {

bool takesFocus(const Control& control) { return control.visible() && control.enabled(); }

}  // namespace

void Form::tab(bool forward) {
    std::vector<Control*> order;
    for (Control* c : tabOrder_)
        if (takesFocus(*c)) order.push_back(c);
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (order[std::size_t(i)]->focused()) at = i;
    const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    order[std::size_t(next)]->setFocus();
}

bool Form::focusFirst() {
    for (Control* c : tabOrder_)
        if (takesFocus(*c)) {
            c->setFocus();
            if (c->focused()) return true;
        }
    return false;
}

// ---- Panel, Label, Button ------------------------------------------------------------

Panel::Panel(Container& parent, std::string name, Rect bounds, Font font)
    : Container(&parent, std::move(name), std::move(font)) {
    native::create(*this, bounds);
}

Label::Label(Container& parent, std::string name, Rect bounds, std::u16string caption, Font font, Style style)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)), style_(style) {
    showsHint_ = style_.showHint;
    native::create(*this, bounds);
    fitCaption();
}

void Label::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    native::showCaption(*this);
    fitCaption();
}

void Label::fitCaption() {
    if (!style_.autoSize) return;
    const Rect now = bounds();
    // An empty caption still measures as one blank, as the designs' labels do.
    const auto text = native::textSize(*this, caption_.empty() ? u" " : caption_, style_.wordWrap ? now.width : 0);
    if (!text) return;
    const Rect fitted = fitToText(now, *text, style_.alignment, style_.wordWrap);
    if (fitted != now) native::setBounds(*this, fitted);
}

Button::Button(Container& parent, std::string name, Rect bounds, std::u16string caption, Font font)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)) {
    native::create(*this, bounds);
}

// ---- PictureView ---------------------------------------------------------------------

PictureView::PictureView(Container& parent, std::string name, Rect bounds)
    : Control(&parent, std::move(name), Font{}) {
    native::create(*this, bounds);
}

void PictureView::setPicture(const Bitmap& picture) {
    Bitmap copy = picture;
    setPicture(std::move(copy));
}

void PictureView::setPicture(Bitmap&& picture) {
    picture_ = std::move(picture);
    const auto* list = dynamic_cast<const ListBox*>(Application::instance().eventSource());
    title_ = list && list->itemIndex() >= 0 ? list->line(list->itemIndex()) : std::u16string();
    showAfterEvent(*this);
}

void PictureView::clear() {
    picture_ = Bitmap();
    title_.clear();
    showAfterEvent(*this);
}

std::u16string PictureView::title() const {
    if (picture_.empty()) return u"No picture";
    return title_.empty() ? u"Picture" : title_;
}

Rect PictureView::drawnRect() const {
    if (picture_.empty()) return {};
    const Rect area = bounds();
    return fitPicture(picture_.width(), picture_.height(), area.width, area.height);
}

// ---- Gauge ---------------------------------------------------------------------------

Gauge::Gauge(Container& parent, std::string name, Rect bounds, Font font)
    : Control(&parent, std::move(name), std::move(font)) {
    native::create(*this, bounds);
}

std::u16string Gauge::text() const { return fromUtf8(std::to_string(progress_) + "%"); }

void Gauge::setProgress(int value) {
    value = std::clamp(value, 0, 100);
    if (value != progress_) {
        progress_ = value;
        native::showProgress(*this);
    }
    if (onProgress) onProgress(value);
}

}  // namespace platform
