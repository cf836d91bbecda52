// Type-ahead rules of the list box, and the application without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/typeahead.h"
#include "platform/widgets.h"

using namespace std::chrono_literals;
using platform::TypeAhead;

namespace {

const std::vector<std::u16string> lines = {u"0001 Абульская", u"Бета", u"бетон", u"Zeta", u"zebra"};

}  // namespace

TEST(TypeAhead, FindsTheFirstLineWithThePrefixIgnoringCase) {
    TypeAhead t;
    EXPECT_EQ(t.type(u'б', 0ms, lines), 1);
    EXPECT_EQ(t.type(u'Е', 10ms, lines), 1);
    EXPECT_EQ(t.type(u'т', 20ms, lines), 1);
    EXPECT_EQ(t.type(u'О', 30ms, lines), 2);
    EXPECT_EQ(t.prefix(), u"бЕтО");
    EXPECT_EQ(TypeAhead().type(u'0', 0ms, lines), 0);
    EXPECT_EQ(TypeAhead().type(u'Z', 0ms, lines), 3);
}

TEST(TypeAhead, APauseOfHalfASecondStartsAFreshPrefix) {
    struct Case {
        std::chrono::milliseconds gap;
        std::optional<int> second;  // after "z" then "e"
        std::u16string prefix;
    };
    for (const Case& c : {Case{499ms, 3, u"ze"}, Case{500ms, std::nullopt, u"e"}, Case{2000ms, std::nullopt, u"e"}}) {
        SCOPED_TRACE(c.gap.count());
        TypeAhead t;
        t.type(u'z', 1000ms, lines);
        EXPECT_EQ(t.type(u'e', 1000ms + c.gap, lines), c.second);
        EXPECT_EQ(t.prefix(), c.prefix);
    }
    // The pause counts from the last key, not from the first.
    TypeAhead t;
    t.type(u'z', 0ms, lines);
    t.type(u'e', 400ms, lines);
    EXPECT_EQ(t.type(u'b', 800ms, lines), 4);
}

TEST(TypeAhead, ACharacterMatchingNothingStaysInThePrefix) {
    TypeAhead t;
    EXPECT_EQ(t.type(u'z', 0ms, lines), 3);
    EXPECT_EQ(t.type(u'x', 10ms, lines), std::nullopt);
    EXPECT_EQ(t.type(u'y', 20ms, lines), std::nullopt);
    EXPECT_EQ(t.prefix(), u"zxy");
    EXPECT_EQ(t.backspace(30ms, lines), std::nullopt);
    EXPECT_EQ(t.backspace(40ms, lines), 3);
}

TEST(TypeAhead, BackspaceToAnEmptyPrefixChoosesTheFirstLine) {
    TypeAhead t;
    t.type(u'б', 0ms, lines);
    t.type(u'е', 10ms, lines);
    EXPECT_EQ(t.backspace(20ms, lines), 1);
    EXPECT_EQ(t.backspace(30ms, lines), 0);
    EXPECT_EQ(t.prefix(), u"");
    EXPECT_EQ(t.backspace(40ms, lines), 0);  // nothing left to remove: still the first line
    // After a pause the prefix is empty already.
    t.type(u'z', 50ms, lines);
    EXPECT_EQ(t.backspace(700ms, lines), 0);
}

TEST(TypeAhead, AnEmptyListChoosesNothing) {
    TypeAhead t;
    EXPECT_EQ(t.type(u'a', 0ms, {}), std::nullopt);
    EXPECT_EQ(t.backspace(10ms, {}), std::nullopt);
    EXPECT_EQ(t.type(u'a', 20ms, {u""}), std::nullopt);
}

#ifndef _WIN32
// Windows always has its desktop: there is no display to miss.
TEST(Application, WithoutADisplayInitializeThrowsAndTheRestStaysHarmless) {
    ::setenv("DISPLAY", ":987", 1);
    auto& app = platform::Application::instance();
    try {
        app.initialize();
        FAIL() << "initialize opened a display that does not exist";
    } catch (const platform::StartupError& e) {
        EXPECT_NE(std::string(e.what()).find(":987"), std::string::npos) << e.what();
    }
    app.processMessages();
    EXPECT_FALSE(app.waitUntil([] { return false; }, 20ms));
    std::u16string caption, text;
    app.setTitle(u"Velmora guide");
    app.setMessageBox([&](const std::u16string& c, const std::u16string& t) { caption = c, text = t; });
    app.dispatch([] { throw std::runtime_error("Ошибка"); });
    EXPECT_EQ(caption, u"Velmora guide");
    EXPECT_EQ(text, u"Ошибка");
}
#endif
