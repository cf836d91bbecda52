// The list box: a hold browser with fixed line height, our own keyboard handling and
// type-ahead. Lines are kept in UTF-16 beside the browser's UTF-8 copies.
#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/fltk/backend.h"
#include "platform/text.h"
#include "platform/typeahead.h"

namespace platform {

using namespace fltk;

namespace {

class ListWidget : public Fl_Hold_Browser {
public:
    ListWidget(ListBox& owner, int itemHeight) : Fl_Hold_Browser(0, 0, 0, 0), owner_(owner), itemHeight_(itemHeight) {
        end();
        format_char(0);  // a line that begins with '@' is shown as it is
        box(FL_DOWN_BOX);
        color(FL_WHITE);
        selection_color(fl_rgb_color(0x00, 0x78, 0xD7));
        has_scrollbar(VERTICAL);
        callback([](Fl_Widget*, void*) {});
        when(FL_WHEN_NEVER);
    }

    std::vector<std::u16string> lines;
    TypeAhead typeAhead;
    ListBox::Clock clock;

    int item_height(void*) const override { return itemHeight_; }
    int incr_height() const override { return itemHeight_; }
    // Room for whole lines only: scrolled to the end, the top line is still a whole one.
    int full_height() const override {
        int bx = 0, by = 0, bw = 0, bh = 0;
        bbox(bx, by, bw, bh);
        const int all = static_cast<int>(lines.size()) * itemHeight_;
        return all > bh ? all + bh % itemHeight_ : all;
    }

    int selected() const { return value() - 1; }

    // FLTK marks the focus on the selected line only; with none selected, typing and the arrow keys
    // start from the first line, so the mark goes there.
    bool marksFirstLine() const { return Fl::focus() == this && Fl::visible_focus() && value() == 0 && size() > 0; }

    void draw() override {
        // FLTK repaints only the lines whose selection changed: take the first line along when its
        // mark has to go.
        if (firstLineMarked_ && !marksFirstLine()) redraw_line(item_first());
        Fl_Hold_Browser::draw();
        firstLineMarked_ = marksFirstLine();
        if (!firstLineMarked_) return;
        int bx = 0, by = 0, bw = 0, bh = 0;
        bbox(bx, by, bw, bh);
        fl_push_clip(bx, by, bw, bh);
        draw_focus(FL_NO_BOX, bx, by - position(), bw + 1, itemHeight_ + 1);  // as FLTK draws it
        fl_pop_clip();
    }

    void choose(int index) {
        if (index < 0 || index >= static_cast<int>(lines.size())) {
            deselect();
            return;
        }
        // Selecting scrolls FLTK's way (by pixels, maybe centring); ours starts from where the list was.
        const int top = position() / itemHeight_;
        select(index + 1);
        scrollTo(index, top);
    }

    // Scrolls by whole lines, as the designs' list boxes do, just far enough to show the line.
    void scrollTo(int index, int top) {
        const int rows = visibleRows();
        int wanted = top;
        if (index < top) wanted = index;
        else if (index >= top + rows) wanted = index - rows + 1;
        topline(wanted + 1);
    }

    int visibleRows() const {
        int bx = 0, by = 0, bw = 0, bh = 0;
        bbox(bx, by, bw, bh);
        return std::max(1, bh / std::max(1, itemHeight_));
    }

    std::chrono::milliseconds now() const {
        if (clock) return clock();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    int handle(int event) override {
        switch (event) {
            case FL_KEYBOARD:
                if (handleKey()) return 1;
                return Fl_Hold_Browser::handle(event);
            case FL_PUSH: {
                const int before = selected(), top = position() / itemHeight_;
                const bool onScrollbar = scrollbar.visible() && Fl::event_inside(&scrollbar);
                const bool twice = Fl::event_clicks() > 0 && Fl::event_button() == FL_LEFT_MOUSE && !onScrollbar;
                const int r = Fl_Hold_Browser::handle(event);
                Fl_Widget_Tracker alive(this);
                if (selected() != before) {
                    scrollTo(selected(), top);
                    fire(owner_.onClick);
                }
                if (twice && alive.exists()) {
                    Fl::event_clicks(0);  // a third click starts afresh
                    fire(owner_.onDblClick);
                }
                return r;
            }
            case FL_DRAG:
            case FL_RELEASE: {
                const int before = selected(), top = position() / itemHeight_;
                const int r = Fl_Hold_Browser::handle(event);
                if (selected() != before) {
                    scrollTo(selected(), top);
                    fire(owner_.onClick);
                }
                return r;
            }
            default: return Fl_Hold_Browser::handle(event);
        }
    }

private:
    void userChoose(int index, bool always) {
        if (lines.empty()) return;
        index = std::clamp(index, 0, static_cast<int>(lines.size()) - 1);
        const bool changed = index != selected();
        choose(index);
        if (changed || always) fire(owner_.onClick);
    }

    bool handleKey() {
        if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) return false;
        const int key = Fl::event_key();
        const int n = static_cast<int>(lines.size());
        const int at = selected();
        const int page = std::max(1, visibleRows() - 1);
        switch (key) {
            case FL_Up: userChoose(at < 0 ? 0 : at - 1, false); return true;
            case FL_Down: userChoose(at < 0 ? 0 : at + 1, false); return true;
            case FL_Home: userChoose(0, false); return true;
            case FL_End: userChoose(n - 1, false); return true;
            case FL_Page_Up: userChoose(at < 0 ? 0 : at - page, false); return true;
            case FL_Page_Down: userChoose(at < 0 ? 0 : at + page, false); return true;
            case FL_BackSpace:
                if (auto line = typeAhead.backspace(now(), lines)) userChoose(*line, true);
                return true;
            case FL_Tab:
            case FL_Escape:
            case FL_Enter:
            case FL_KP_Enter: return false;
            default: break;
        }
        const char* text = Fl::event_text();
        const int length = Fl::event_length();
        if (!text || length <= 0) return false;
        const auto first = static_cast<unsigned char>(text[0]);
        if (first < 0x20 || first == 0x7F) return false;
        Fl_Widget_Tracker alive(this);
        for (char16_t c : fromUtf8(std::string_view(text, std::size_t(length)))) {
            if (!alive.exists()) break;
            if (auto line = typeAhead.type(c, now(), lines)) userChoose(*line, true);
        }
        return true;
    }

    ListBox& owner_;
    int itemHeight_;
    bool firstLineMarked_ = false;
};

ListWidget* listOf(const Control& c) { return static_cast<ListWidget*>(c.impl().widget); }

}  // namespace

ListBox::ListBox(Container& parent, std::string name, Rect bounds, Font font, int itemHeight)
    : Control(&parent, std::move(name), std::move(font)), itemHeight_(std::max(1, itemHeight)) {
    Fl_Group* saved = Fl_Group::current();
    Fl_Group::current(nullptr);
    auto* list = new ListWidget(*this, itemHeight_);
    Fl_Group::current(saved);
    list->textfont(fontIndex(font_));
    list->textsize(fontSize(font_));
    list->textcolor(fltk::color(font_.color));
    attach(*this, &parent, list, bounds);
}

void ListBox::assign(const std::vector<std::u16string>& lines) {
    auto* list = listOf(*this);
    if (!list) return;
    // A fresh copy: assigning over the old lines would keep, line by line, the largest string each
    // place ever held, and memory would creep up with every switch of list.
    list->lines = std::vector<std::u16string>(lines);
    list->clear();
    for (const auto& line : lines) list->add(toUtf8(line).c_str());
    list->deselect();
    list->topline(1);
    list->redraw();
}

int ListBox::count() const {
    auto* list = listOf(*this);
    return list ? static_cast<int>(list->lines.size()) : 0;
}

const std::u16string& ListBox::line(int index) const {
    auto* list = listOf(*this);
    if (!list) throw std::out_of_range("list box line " + std::to_string(index) + ": the list is gone");
    if (index < 0 || index >= static_cast<int>(list->lines.size()))
        throw std::out_of_range("list box line " + std::to_string(index) + " is out of range 0 .. " +
                                std::to_string(static_cast<int>(list->lines.size()) - 1));
    return list->lines[std::size_t(index)];
}

int ListBox::itemIndex() const {
    auto* list = listOf(*this);
    return list ? list->selected() : -1;
}

void ListBox::setItemIndex(int index) {
    if (auto* list = listOf(*this)) list->choose(index);
}

int ListBox::topIndex() const {
    auto* list = listOf(*this);
    if (!list || list->lines.empty()) return 0;
    // From the scroll position asked for: the browser works out its top line only when it draws.
    return list->position() / itemHeight_;
}

void ListBox::setClock(Clock clock) {
    if (auto* list = listOf(*this)) list->clock = std::move(clock);
}

}  // namespace platform
