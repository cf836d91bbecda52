// The plain controls over FLTK widgets: the shared Control part, panel, label, button,
// picture view and gauge.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/fltk/backend.h"
#include "platform/picturefit.h"
#include "platform/text.h"

namespace platform {

namespace fltk {

namespace {

// Widgets are placed by hand: nothing may land in whatever group FLTK thinks is open.
struct NoCurrentGroup {
    Fl_Group* saved = Fl_Group::current();
    NoCurrentGroup() { Fl_Group::current(nullptr); }
    ~NoCurrentGroup() { Fl_Group::current(saved); }
};

void drawPlain(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    fl_draw(label->value, x, y, w, h, align, label->image, 0);
}

void measurePlain(const Fl_Label* label, int& w, int& h) {
    fl_font(label->font, label->size);
    fl_measure(label->value, w, h, 0);
}

}  // namespace

Fl_Labeltype plainLabel() {
    static const Fl_Labeltype type = [] {
        const auto t = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE);
        Fl::set_labeltype(t, drawPlain, measurePlain);
        return t;
    }();
    return type;
}

void clientOrigin(const Control& container, int& x, int& y) {
    const Control::Impl& impl = container.impl();
    if (impl.isForm || !impl.widget) {
        x = y = 0;
    } else {
        x = impl.widget->x();
        y = impl.widget->y();
    }
}

Fl_Color parentColor(const Container* parent) {
    if (parent && parent->impl().widget) return parent->impl().widget->color();
    return color(clButtonFace);
}

void attach(Control& control, Container* parent, Fl_Widget* widget, Rect bounds) {
    Control::Impl& impl = control.impl();
    impl.widget = widget;
    int ox = 0, oy = 0;
    if (parent) {
        clientOrigin(*parent, ox, oy);
        parent->impl().children.push_back(&control);
        if (Fl_Group* group = parent->impl().group) group->add(widget);
    }
    widget->resize(ox + bounds.left, oy + bounds.top, bounds.width, bounds.height);
}

template <class W, class... Args>
W* make(Args&&... args) {
    NoCurrentGroup none;
    W* widget = new W(std::forward<Args>(args)...);
    if (auto* group = widget->as_group()) group->end();
    return widget;
}

}  // namespace fltk

using namespace fltk;

// ---- Control -------------------------------------------------------------------------

Control::Control(Container* parent, std::string name, Font font)
    : impl_(std::make_unique<Impl>()), parent_(parent), name_(std::move(name)), font_(std::move(font)) {
    impl_->owner = this;
    holdFont(font_);
}

Control::~Control() {
    // The form's keyboard order must not keep a control that is gone.
    Control* top = parent_;
    while (top && !top->impl_->isForm) top = top->parent_;
    if (auto* form = static_cast<Form*>(top)) {
        auto order = form->tabOrder();
        if (std::find(order.begin(), order.end(), this) != order.end()) {
            order.erase(std::remove(order.begin(), order.end(), this), order.end());
            form->setTabOrder(std::move(order));
        }
    }
    // The children's widgets go down with ours.
    for (Control* child : impl_->children) {
        child->impl_->widget = nullptr;
        child->impl_->group = nullptr;
        child->parent_ = nullptr;
    }
    if (parent_) {
        auto& siblings = parent_->impl_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (Fl_Widget* widget = impl_->widget) {
        impl_->widget = nullptr;
        if (Fl_Group* group = widget->parent()) group->remove(widget);
        delete widget;
    }
    dropFont(font_);
}

Rect Control::bounds() const {
    const Fl_Widget* w = impl_->widget;
    if (!w) return {};
    if (impl_->isForm) return {w->x(), w->y(), w->w(), w->h()};
    int ox = 0, oy = 0;
    if (parent_) clientOrigin(*parent_, ox, oy);
    return {w->x() - ox, w->y() - oy, w->w(), w->h()};
}

bool Control::visible() const {
    Fl_Widget* w = impl_->widget;
    if (!w) return false;
    for (Fl_Widget* p = w; p; p = p->parent()) {
        if (!p->visible()) return false;
        if (!p->parent()) {
            Fl_Window* window = p->as_window();
            return window && window->shown();
        }
    }
    return false;
}

void Control::setVisible(bool value) {
    Fl_Widget* w = impl_->widget;
    if (!w || value == (w->visible() != 0)) return;
    if (value) {
        w->show();
    } else {
        w->hide();
    }
    if (w->parent()) w->parent()->redraw();
}

bool Control::enabled() const {
    if (impl_->isForm) return impl_->formEnabled;
    return impl_->widget && impl_->widget->active();
}

void Control::setEnabled(bool value) {
    if (impl_->isForm) {
        impl_->formEnabled = value;
        return;
    }
    Fl_Widget* w = impl_->widget;
    if (!w) return;
    if (value) {
        w->activate();
    } else {
        w->deactivate();
    }
}

bool Control::focused() const { return containsFocus(*this); }

void Control::setFocus() { focusControl(*this); }

void Control::setHint(std::u16string hint) {
    hint_ = std::move(hint);
    if (impl_->widget && impl_->showsHint)
        impl_->widget->copy_tooltip(hint_.empty() ? nullptr : toUtf8(hint_).c_str());
}

// ---- Panel ---------------------------------------------------------------------------

namespace {

class PanelWidget : public Fl_Group {
public:
    PanelWidget() : Fl_Group(0, 0, 0, 0) { box(FL_THIN_UP_BOX); }
};

}  // namespace

Panel::Panel(Container& parent, std::string name, Rect bounds, Font font)
    : Container(&parent, std::move(name), std::move(font)) {
    auto* group = make<PanelWidget>();
    group->color(parentColor(&parent));
    group->resizable(nullptr);
    impl_->group = group;
    attach(*this, &parent, group, bounds);
}

// ---- Label ---------------------------------------------------------------------------

namespace {

class LabelWidget : public Fl_Widget {
public:
    LabelWidget(Label& owner, const Font& font, const Label::Style& style)
        : Fl_Widget(0, 0, 0, 0), owner_(owner), style_(style) {
        labelfont(fontIndex(font));
        labelsize(fontSize(font));
        labelcolor(fltk::color(font.color));
        underline_ = font.underline;
        box(FL_NO_BOX);
    }

    void setText(const std::u16string& caption) {
        text_ = toUtf8(caption);
        redraw();
    }

    // Width and height of the caption as drawn; wrapped text keeps the width it has.
    void measure(int& w, int& h) const {
        if (!fl_display) return;
        fl_font(labelfont(), labelsize());
        // An empty caption still measures as one blank, as the designs' labels do.
        const char* text = text_.empty() ? " " : text_.c_str();
        int mw = style_.wordWrap ? this->w() : 0, mh = 0;
        fl_measure(text, mw, mh, 0);
        w = style_.wordWrap ? this->w() : mw;
        h = mh;
    }

    void autoSize() {
        if (!style_.autoSize || !fl_display) return;
        int w = this->w(), h = this->h();
        measure(w, h);
        const int x = style_.alignment == Alignment::Right ? this->x() + this->w() - w : this->x();
        if (x != this->x() || w != this->w() || h != this->h()) {
            if (parent()) parent()->damage(FL_DAMAGE_ALL, this->x(), this->y(), this->w(), this->h());
            resize(x, y(), w, h);
            redraw();
        }
    }

    void draw() override {
        fl_push_clip(x(), y(), w(), h());
        fl_color(color());
        fl_rectf(x(), y(), w(), h());
        fl_font(labelfont(), labelsize());
        fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
        Fl_Align align = FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_CLIP;
        if (style_.alignment == Alignment::Left) align |= FL_ALIGN_LEFT;
        if (style_.alignment == Alignment::Right) align |= FL_ALIGN_RIGHT;
        if (style_.wordWrap) align |= FL_ALIGN_WRAP;
        fl_draw(text_.c_str(), x(), y(), w(), h(), align, nullptr, 0);
        if (underline_ && !style_.wordWrap && !text_.empty()) {
            int tw = 0, th = 0;
            fl_measure(text_.c_str(), tw, th, 0);
            int left = x();
            if (style_.alignment == Alignment::Right) left = x() + w() - tw;
            if (style_.alignment == Alignment::Center) left = x() + (w() - tw) / 2;
            const int base = y() + fl_height() - fl_descent() + 1;
            fl_line(left, base, left + tw - 1, base);
        }
        fl_pop_clip();
    }

    int handle(int event) override {
        switch (event) {
            case FL_PUSH: return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
            case FL_RELEASE:
                if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_inside(this)) fire(owner_.onClick);
                return 1;
            case FL_ENTER:
                if (style_.cursor != Cursor::Default && Application::instance().cursor() == Cursor::Default &&
                    window())
                    window()->cursor(cursorShape(style_.cursor));
                return 1;
            case FL_LEAVE:
                if (style_.cursor != Cursor::Default && window())
                    window()->cursor(cursorShape(Application::instance().cursor()));
                return 1;
            case FL_MOVE: return 1;
            default: return Fl_Widget::handle(event);
        }
    }

private:
    Label& owner_;
    Label::Style style_;
    std::string text_;
    bool underline_ = false;
};

LabelWidget& labelOf(const Control& c) { return *static_cast<LabelWidget*>(c.impl().widget); }

}  // namespace

Label::Label(Container& parent, std::string name, Rect bounds, std::u16string caption, Font font, Style style)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)), style_(style) {
    impl_->showsHint = style_.showHint;
    auto* widget = make<LabelWidget>(*this, font_, style_);
    widget->color(parentColor(&parent));
    attach(*this, &parent, widget, bounds);
    widget->setText(caption_);
    widget->autoSize();
}

void Label::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (!impl_->widget) return;
    labelOf(*this).setText(caption_);
    labelOf(*this).autoSize();
}

// ---- Button --------------------------------------------------------------------------

Button::Button(Container& parent, std::string name, Rect bounds, std::u16string caption, Font font)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)) {
    auto* button = make<Fl_Button>(0, 0, 0, 0);
    button->copy_label(toUtf8(caption_).c_str());
    button->labeltype(plainLabel());
    button->labelfont(fontIndex(font_));
    button->labelsize(fontSize(font_));
    button->labelcolor(fltk::color(font_.color));
    button->color(color(clButtonFace));
    button->callback([](Fl_Widget*, void* self) { fire(static_cast<Button*>(self)->onClick); }, this);
    attach(*this, &parent, button, bounds);
}

// ---- PictureView ---------------------------------------------------------------------

namespace {

class PictureWidget : public Fl_Widget {
public:
    PictureWidget() : Fl_Widget(0, 0, 0, 0) { box(FL_NO_BOX); }

    void setPicture(const Bitmap* picture) {
        picture_ = picture;
        redraw();
    }

    Rect drawnRect() const {
        if (!picture_ || picture_->empty()) return {};
        return fitPicture(picture_->width(), picture_->height(), w(), h());
    }

    void draw() override {
        fl_color(color());
        fl_rectf(x(), y(), w(), h());
        const Rect r = drawnRect();
        if (r.width <= 0 || r.height <= 0) return;
        // Shrunk by nearest pixel a line at a time, straight from the picture, and handed over in
        // strips: neither a shrunk copy nor the toolkit's image buffer grows to the whole picture.
        columns_.resize(std::size_t(r.width));
        for (int x = 0; x < r.width; ++x)
            columns_[std::size_t(x)] = int(std::int64_t(x) * picture_->width() / r.width);
        drawn_ = r;
        fl_push_clip(x(), y(), w(), h());
        for (stripTop_ = 0; stripTop_ < r.height; stripTop_ += kStripRows)
            fl_draw_image(drawLine, this, x() + r.left, y() + r.top + stripTop_, r.width,
                          std::min(kStripRows, r.height - stripTop_), 3);
        fl_pop_clip();
    }

private:
    static constexpr int kStripRows = 8;

    // One line of the shown picture in FLTK's byte order (red, green, blue).
    static void drawLine(void* data, int x, int y, int w, uchar* out) {
        auto& self = *static_cast<PictureWidget*>(data);
        const Bitmap& picture = *self.picture_;
        const int row = int(std::int64_t(self.stripTop_ + y) * picture.height() / self.drawn_.height);
        const std::uint8_t* in = picture.scanLine(row);
        const int* column = self.columns_.data() + x;
        if (picture.pixelFormat() == PixelFormat::Bgr24) {
            for (int i = 0; i < w; ++i, out += 3) {
                const std::uint8_t* pixel = in + 3 * std::size_t(column[i]);
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
            }
        } else {
            const auto& palette = picture.palette();
            for (int i = 0; i < w; ++i, out += 3) {
                // An index past the palette shows black, as a converted bitmap does.
                const std::uint8_t index = in[column[i]];
                const PaletteEntry c = index < palette.size() ? palette[index] : PaletteEntry{};
                out[0] = c.red;
                out[1] = c.green;
                out[2] = c.blue;
            }
        }
    }

    const Bitmap* picture_ = nullptr;
    Rect drawn_;
    int stripTop_ = 0;
    std::vector<int> columns_;
};

PictureWidget* pictureOf(const Control& c) { return static_cast<PictureWidget*>(c.impl().widget); }

}  // namespace

PictureView::PictureView(Container& parent, std::string name, Rect bounds)
    : Control(&parent, std::move(name), Font{}) {
    auto* widget = make<PictureWidget>();
    widget->color(parentColor(&parent));
    attach(*this, &parent, widget, bounds);
}

void PictureView::setPicture(const Bitmap& picture) {
    Bitmap copy = picture;
    picture_ = std::move(copy);
    if (auto* w = pictureOf(*this)) w->setPicture(&picture_);
}

void PictureView::setPicture(Bitmap&& picture) {
    picture_ = std::move(picture);
    if (auto* w = pictureOf(*this)) w->setPicture(&picture_);
}

void PictureView::clear() { takePicture(); }

Bitmap PictureView::takePicture() {
    Bitmap picture = std::exchange(picture_, Bitmap());
    if (auto* w = pictureOf(*this)) w->setPicture(nullptr);
    return picture;
}

Rect PictureView::drawnRect() const {
    if (auto* w = pictureOf(*this)) return w->drawnRect();
    return {};
}

// ---- Gauge ---------------------------------------------------------------------------

namespace {

class GaugeWidget : public Fl_Widget {
public:
    explicit GaugeWidget(const Font& font) : Fl_Widget(0, 0, 0, 0) {
        labelfont(fontIndex(font));
        labelsize(fontSize(font));
        box(FL_NO_BOX);
    }
    int value = 0;

    void draw() override {
        const int bx = x() + 1, by = y() + 1, bw = w() - 2, bh = h() - 2;
        fl_color(FL_BLACK);
        fl_rect(x(), y(), w(), h());
        if (bw <= 0 || bh <= 0) return;
        const int filled = bw * value / 100;
        fl_color(FL_WHITE);
        fl_rectf(bx + filled, by, bw - filled, bh);
        fl_color(FL_BLACK);
        fl_rectf(bx, by, filled, bh);
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", value);
        fl_font(labelfont(), labelsize());
        // The text reads black on white and white on the bar.
        fl_push_clip(bx + filled, by, bw - filled, bh);
        fl_color(FL_BLACK);
        fl_draw(text, bx, by, bw, bh, FL_ALIGN_CENTER, nullptr, 0);
        fl_pop_clip();
        fl_push_clip(bx, by, filled, bh);
        fl_color(FL_WHITE);
        fl_draw(text, bx, by, bw, bh, FL_ALIGN_CENTER, nullptr, 0);
        fl_pop_clip();
    }
};

}  // namespace

Gauge::Gauge(Container& parent, std::string name, Rect bounds, Font font)
    : Control(&parent, std::move(name), std::move(font)) {
    auto* widget = make<GaugeWidget>(font_);
    attach(*this, &parent, widget, bounds);
}

void Gauge::setProgress(int value) {
    value = std::clamp(value, 0, 100);
    if (value != progress_) {
        progress_ = value;
        if (auto* w = static_cast<GaugeWidget*>(impl_->widget)) {
            w->value = value;
            w->redraw();
            // No event loop runs while the caller works: paint now.
            if (w->window() && w->window()->shown()) Fl::flush();
        }
    }
    if (onProgress) onProgress(value);
}

}  // namespace platform
