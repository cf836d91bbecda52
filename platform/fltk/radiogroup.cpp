// The radio group: a framed box with its caption in the top border and one round
// button per item, stacked evenly as the designs' group boxes lay them out.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/fltk/backend.h"
#include "platform/text.h"

namespace platform {

using namespace fltk;

namespace {

// A round button drawn the size of the designs' radio buttons: a 13-pixel circle and its text.
class RadioItem : public Fl_Round_Button {
public:
    RadioItem() : Fl_Round_Button(0, 0, 0, 0) {}

    void draw() override {
        draw_box(box(), color());
        constexpr int d = 13;
        const int cx = x(), cy = y() + (h() - d) / 2;
        fl_color(active_r() ? FL_WHITE : color());
        fl_pie(cx, cy, d, d, 0, 360);
        fl_color(active_r() ? fl_rgb_color(0x33, 0x33, 0x33) : fl_rgb_color(0xA0, 0xA0, 0xA0));
        fl_arc(cx, cy, d, d, 0, 360);
        if (value()) {
            fl_color(active_r() ? FL_BLACK : fl_rgb_color(0xA0, 0xA0, 0xA0));
            fl_pie(cx + 4, cy + 4, d - 8, d - 8, 0, 360);
        }
        const int tx = x() + d + 4;
        draw_label(tx, y(), std::max(0, w() - d - 4), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        if (Fl::focus() == this && Fl::visible_focus() && label()) {
            fl_font(labelfont(), labelsize());
            const int tw = std::min(static_cast<int>(fl_width(label())) + 3, w() - d - 3);
            const int th = fl_height() + 1;
            draw_focus(FL_FLAT_BOX, tx - 2, y() + (h() - th) / 2, tw, th);
        }
    }
};

class RadioWidget : public Fl_Group {
public:
    RadioWidget(RadioGroup& owner, const Font& font) : Fl_Group(0, 0, 0, 0), owner_(owner) {
        end();
        box(FL_NO_BOX);
        labelfont(fontIndex(font));
        labelsize(fontSize(font));
        labelcolor(fltk::color(font.color));
        resizable(nullptr);
    }

    std::vector<Fl_Round_Button*> buttons;
    int selected = -1;
    std::string caption;

    void addButton(const std::u16string& text) {
        Fl_Group* saved = Fl_Group::current();
        Fl_Group::current(nullptr);
        auto* b = new RadioItem();
        Fl_Group::current(saved);
        b->type(FL_RADIO_BUTTON);
        b->box(FL_FLAT_BOX);
        b->down_box(FL_ROUND_DOWN_BOX);
        b->selection_color(FL_BLACK);
        b->labeltype(plainLabel());
        b->labelfont(labelfont());
        b->labelsize(labelsize());
        b->labelcolor(labelcolor());
        b->copy_label(toUtf8(text).c_str());
        b->callback([](Fl_Widget* w, void*) { static_cast<RadioWidget*>(w->parent())->userChanged(); });
        add(b);
        buttons.push_back(b);
    }

    int textHeight() const {
        if (!fl_display) return labelsize() + 2;
        fl_font(labelfont(), labelsize());
        return fl_height();
    }

    // Buttons share the height below the caption evenly; the remainder is split above and below.
    void arrange() {
        const int n = static_cast<int>(buttons.size());
        if (n == 0) return;
        const int th = textHeight();
        const int free = std::max(0, h() - th - 5);
        const int each = free / n;
        const int top = th + 1 + (free % n) / 2;
        for (int i = 0; i < n; ++i) buttons[i]->resize(x() + 8, y() + top + i * each, std::max(0, w() - 10), each);
        redraw();
    }

    void select(int index) {
        selected = index;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) buttons[i]->value(i == index ? 1 : 0);
    }

    int checked() const {
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            if (buttons[i]->value()) return i;
        return -1;
    }

    int focusedButton() const {
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            if (Fl::focus() == buttons[i]) return i;
        return -1;
    }

    // A click or Space on a button: an event only when the choice really changed.
    void userChanged() {
        const int now = checked();
        if (now == selected) return;
        selected = now;
        fire(owner_.onClick);
    }

    void draw() override {
        if (damage() & ~FL_DAMAGE_CHILD) {
            fl_color(color());
            fl_rectf(x(), y(), w(), h());
            const int th = textHeight();
            fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + th / 2, w(), h() - th / 2, color());
            if (!caption.empty()) {
                fl_font(labelfont(), labelsize());
                const int tw = static_cast<int>(fl_width(caption.c_str()));
                fl_color(color());
                fl_rectf(x() + 8, y(), std::min(tw, w() - 10), th);
                fl_push_clip(x() + 8, y(), std::max(0, w() - 10), th);
                fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
                fl_draw(caption.c_str(), x() + 8, y() + fl_height() - fl_descent());
                fl_pop_clip();
            }
            draw_children();
        } else {
            for (auto* b : buttons) update_child(*b);
        }
    }

    int handle(int event) override {
        if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) {
            const int key = Fl::event_key();
            const bool back = key == FL_Up || key == FL_Left;
            const bool ahead = key == FL_Down || key == FL_Right;
            const int n = static_cast<int>(buttons.size());
            const int from = focusedButton();
            if ((back || ahead) && n > 0 && from >= 0) {
                // Arrows go round the group's enabled items and choose the one they land on.
                int to = from;
                for (int step = 0; step < n; ++step) {
                    to = (to + (ahead ? 1 : n - 1)) % n;
                    if (buttons[to]->active() && buttons[to]->visible()) break;
                }
                buttons[to]->take_focus();
                buttons[to]->setonly();
                redraw();
                userChanged();
                return 1;
            }
            if (key == FL_Tab) return 0;
        }
        return Fl_Group::handle(event);
    }

private:
    RadioGroup& owner_;
};

RadioWidget* radioOf(const Control& c) { return static_cast<RadioWidget*>(c.impl().widget); }

}  // namespace

RadioGroup::RadioGroup(Container& parent, std::string name, Rect bounds, std::u16string caption,
                       std::vector<std::u16string> items, int itemIndex, Font font)
    : Control(&parent, std::move(name), std::move(font)), caption_(std::move(caption)), items_(std::move(items)) {
    Fl_Group* saved = Fl_Group::current();
    Fl_Group::current(nullptr);
    auto* group = new RadioWidget(*this, font_);
    Fl_Group::current(saved);
    group->color(parentColor(&parent));
    group->caption = toUtf8(caption_);
    for (const auto& item : items_) group->addButton(item);
    for (auto* b : group->buttons) b->color(group->color());
    attach(*this, &parent, group, bounds);
    group->arrange();
    setItemIndex(itemIndex);
}

void RadioGroup::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (auto* group = radioOf(*this)) {
        group->caption = toUtf8(caption_);
        group->redraw();
    }
}

void RadioGroup::setItem(int index, std::u16string text) {
    items_.at(index) = std::move(text);
    if (auto* group = radioOf(*this)) {
        group->buttons.at(index)->copy_label(toUtf8(items_[index]).c_str());
        group->redraw();
    }
}

int RadioGroup::itemIndex() const {
    if (auto* group = radioOf(*this)) return group->selected;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    // Out of range picks the nearest end, as the designs' groups do.
    index = std::clamp(index, -1, count() - 1);
    if (auto* group = radioOf(*this)) group->select(index);
}

Rect RadioGroup::itemBounds(int index) const {
    auto* group = radioOf(*this);
    if (!group || index < 0 || index >= static_cast<int>(group->buttons.size())) return {};
    const Fl_Widget* b = group->buttons[index];
    return {b->x() - group->x(), b->y() - group->y(), b->w(), b->h()};
}

namespace fltk {

// Tab lands on the group's chosen item, or on its first when none is chosen.
bool focusRadioGroup(Control& control) {
    auto* group = dynamic_cast<RadioWidget*>(control.impl().widget);
    if (!group) return false;
    const int n = static_cast<int>(group->buttons.size());
    if (n == 0) return false;
    int target = group->selected >= 0 ? group->selected : 0;
    for (int step = 0; step < n && !(group->buttons[target]->active() && group->buttons[target]->visible()); ++step)
        target = (target + 1) % n;
    return group->buttons[target]->take_focus() != 0;
}

}  // namespace fltk
}  // namespace platform
