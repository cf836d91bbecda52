#include "ui/Unitwait.h"

#include "imaging/jpeg.h"
#include "platform/resources.h"

namespace ui {

Twaitform* waitform = nullptr;

namespace {

using platform::Font;
using platform::Label;

Font courier(int height, bool bold = false) {
    Font font{"Courier New", height};
    font.bold = bold;
    return font;
}

Label::Style wrapped() {
    Label::Style style;
    style.alignment = platform::Alignment::Center;
    style.autoSize = false;
    style.wordWrap = true;
    return style;
}

Font notice() {
    Font font = courier(-11);
    font.italic = true;
    font.color = platform::clMaroon;
    return font;
}

}  // namespace

platform::FormStyle Twaitform::style() {
    platform::FormStyle style;
    style.caption = u"Please wait...";
    style.clientWidth = 425;
    style.clientHeight = 221;
    style.systemMenu = style.minimizeBox = style.maximizeBox = false;
    style.sizeable = false;
    style.stayOnTop = true;
    style.font = courier(-11);
    return style;
}

Twaitform::Twaitform(platform::Form* owner)
    : Form("waitform", style(), owner),
      logo(*this, "logo", {265, 10, 149, 200}),
      Panel1(*this, "Panel1", {10, 10, 246, 201}, courier(-11)),
      Label1(Panel1, "Label1", {9, 5, 228, 36}, u"Velmora", courier(-32, true)),
      Label2(Panel1, "Label2", {19, 39, 209, 22}, u"orthodox icon guide", courier(-19, true)),
      Label3(Panel1, "Label3", {18, 65, 210, 14}, u"tiny offline edition, freeware", courier(-11)),
      Label5(Panel1, "Label5", {32, 82, 182, 14}, u"every picture works offline", courier(-11)),
      progress(Panel1, "progress", {10, 110, 226, 21}, Font{"Arial Black", -11}),
      Label4(Panel1, "Label4", {13, 140, 220, 46},
             u"Please wait... transliterating Russian icon names into English...", notice(), wrapped()) {
    // The logo is decoration: without it the window still does its job.
    if (auto bytes = platform::findResource("JPG", "LOGO")) {
        try {
            logo.setPicture(imaging::decodeJpeg(*bytes, platform::Application::instance().screenDepth()));
        } catch (const std::exception&) {
        }
    }
}

}  // namespace ui
