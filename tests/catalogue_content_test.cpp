// The catalogue files as shipped: line form, numbering, order, repertoire and the fixed rows.
#include "catalogue/translit.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string readBytes(const std::string& name) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/catalogue/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::u16string u(const char* utf8) { return platform::fromUtf8(utf8); }

// The stored order of blist's numbers: ascending runs with the later additions slotted in.
std::vector<int> blistNumberOrder() {
    const std::vector<std::pair<int, int>> runs = {
        {1, 12},    {376, 376}, {13, 37},   {377, 377}, {38, 53},   {365, 365}, {54, 65},   {366, 366},
        {66, 88},   {367, 367}, {89, 172},  {383, 383}, {173, 198}, {379, 379}, {199, 200}, {368, 369},
        {201, 230}, {378, 378}, {231, 235}, {384, 384}, {236, 255}, {385, 385}, {256, 275}, {386, 386},
        {276, 288}, {370, 370}, {289, 291}, {371, 371}, {292, 309}, {372, 372}, {310, 320}, {387, 387},
        {321, 341}, {388, 388}, {342, 351}, {380, 380}, {352, 358}, {373, 373}, {381, 381}, {359, 361},
        {374, 374}, {362, 362}, {382, 382}, {375, 375}, {363, 364}};
    std::vector<int> order;
    for (auto [first, last] : runs)
        for (int n = first; n <= last; ++n) order.push_back(n);
    return order;
}

// Case-blind Cyrillic order: А..Я fold onto а..я, whose code order is the alphabet without ё;
// space, hyphen and parentheses have lower codes than any letter, and a prefix sorts first.
bool titleLess(const std::u16string& a, const std::u16string& b) {
    auto fold = [](char16_t c) { return c >= u'А' && c <= u'Я' ? char16_t(c + 0x20) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char16_t x, char16_t y) { return fold(x) < fold(y); });
}

bool isTitleChar(char16_t c) {
    return (c >= u'А' && c <= u'я') || c == u' ' || c == u'-' || c == u'(' || c == u')';
}

class CatalogueFiles : public ::testing::Test {
protected:
    static std::vector<std::u16string> lines(const std::string& name) {
        return platform::splitLines(readBytes(name));
    }
    static int number(const std::u16string& line) {
        return std::stoi(platform::toUtf8(line.substr(0, 4)));
    }
    static std::u16string title(const std::u16string& line) { return line.substr(5); }

    const std::vector<std::u16string> blist = lines("blist.txt");
    const std::vector<std::u16string> ilist = lines("ilist.txt");
};

TEST_F(CatalogueFiles, AreUtf8WithoutBomWithOneLfPerLine) {
    for (const char* name : {"blist.txt", "ilist.txt", "translittable.txt", "texte.txt", "textr.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = readBytes(name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte order mark";
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        EXPECT_EQ(bytes.back(), '\n');
        EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "empty line";
        const std::u16string text = platform::fromUtf8(bytes);
        EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos) << "invalid UTF-8";
        EXPECT_EQ(platform::toUtf8(text), bytes);
    }
}

TEST_F(CatalogueFiles, LinesAreNumberSpaceTitle) {
    for (const auto* list : {&blist, &ilist}) {
        for (const auto& line : *list) {
            SCOPED_TRACE(platform::toUtf8(line));
            ASSERT_GE(line.size(), 6u);
            EXPECT_TRUE(std::all_of(line.begin(), line.begin() + 4, [](char16_t c) { return c >= u'0' && c <= u'9'; }));
            EXPECT_EQ(line[4], u' ');
            const std::u16string t = title(line);
            EXPECT_TRUE(std::all_of(t.begin(), t.end(), isTitleChar));
            EXPECT_NE(t.front(), u' ');
            EXPECT_NE(t.back(), u' ');
            EXPECT_EQ(t.find(u"  "), std::u16string::npos);
        }
    }
}

TEST_F(CatalogueFiles, NumbersFollowTheCatalogueOrder) {
    std::vector<int> bnumbers, inumbers;
    for (const auto& line : blist) bnumbers.push_back(number(line));
    for (const auto& line : ilist) inumbers.push_back(number(line));
    EXPECT_EQ(bnumbers, blistNumberOrder());

    std::vector<int> ascending(59);
    for (int i = 0; i < 59; ++i) ascending[i] = 389 + i;
    EXPECT_EQ(inumbers, ascending);

    // Guards the table above against a mistyped run: each of 1..388 exactly once.
    std::vector<int> sorted = blistNumberOrder();
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 388; ++i) ASSERT_EQ(sorted[i], i + 1);
}

TEST_F(CatalogueFiles, TitlesAreInAlphabeticalOrderAndUnique) {
    std::set<std::u16string> seen;
    for (const auto* list : {&blist, &ilist}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::u16string t = title((*list)[i]);
            if (i > 0) {
                EXPECT_TRUE(titleLess(title((*list)[i - 1]), t))
                    << platform::toUtf8((*list)[i - 1]) << " / " << platform::toUtf8((*list)[i]);
            }
            EXPECT_TRUE(seen.insert(platform::upperCase(t)).second) << "twice: " << platform::toUtf8(t);
        }
    }
}

// Each row names one icon under the names it is venerated by; the catalogue lists an icon once.
TEST_F(CatalogueFiles, NoIconIsListedUnderTwoOfItsNames) {
    const std::vector<std::vector<const char*>> namesOfOneIcon = {
        {"Аравийская", "Арапетская"},
        {"Блаженное Чрево", "Барловская"},
        {"Барколабовская", "Борколабовская"},
        {"Великая Панагия (Ярославская Оранта)", "Богоматерь Великая Панагия"},
        {"Корсунская", "Ефесская"},
        {"Торопецкая", "Корсунская Торопецкая"},
        {"Попская", "Пападики"},
        {"Споручница Грешных", "Помощница Грешных"},
        {"Суморинская", "Тотемская"},
        {"Спас Вседержитель", "Христос Пантократор"},
    };
    std::set<std::u16string> titles;
    for (const auto* list : {&blist, &ilist})
        for (const auto& line : *list) titles.insert(title(line));
    for (const auto& names : namesOfOneIcon) {
        const auto listed = std::count_if(names.begin(), names.end(), [&](const char* n) { return titles.count(u(n)) > 0; });
        EXPECT_LE(listed, 1) << names.front();
    }
}

TEST_F(CatalogueFiles, OrderKeyPutsPunctuationAndPrefixesFirst) {
    EXPECT_TRUE(titleLess(u"В Скорбех", u"Ва"));
    EXPECT_TRUE(titleLess(u"Владимирская", u"Владимирская-Оранская"));
    EXPECT_TRUE(titleLess(u"Царь Славы", u"Царь-Царем"));
    EXPECT_TRUE(titleLess(u"абв", u"АБВГ"));
    EXPECT_TRUE(titleLess(u"Яс", u"ях"));
    EXPECT_FALSE(titleLess(u"Ах", u"аХ"));
}

TEST_F(CatalogueFiles, TellingRowsStandWhereTheyMust) {
    ASSERT_EQ(blist.size(), 388u);
    ASSERT_EQ(ilist.size(), 59u);
    EXPECT_EQ(blist.front(), u("0001 Абульская"));
    EXPECT_EQ(blist[1], u("0002 Августовская (Августово Явление Божией Матери На Войне)"));
    EXPECT_EQ(blist.back(), u("0364 Яхромская"));
    EXPECT_EQ(ilist.front(), u("0389 Анчийский Спас"));
    EXPECT_EQ(ilist[57], u("0446 Царь-Царем"));
    EXPECT_EQ(ilist.back(), u("0447 Церковь Христова"));

    auto at = [&](const std::u16string& line) {
        return std::find(blist.begin(), blist.end(), line) - blist.begin();
    };
    for (const char* line : {"0041 Богородско-Уфимская", "0046 В Скорбех и Печалех Утешение", "0058 Владимирская"})
        EXPECT_LT(at(u(line)), 388) << line;
    const auto between = at(u("0365 Взбранной Воеводе Победительная"));
    ASSERT_GT(between, 0);
    ASSERT_LT(between, 387);
    EXPECT_EQ(number(blist[between - 1]), 53);
    EXPECT_EQ(number(blist[between + 1]), 54);
}

TEST_F(CatalogueFiles, LongestLineHas91Characters) {
    std::size_t longest = 0;
    for (const auto* list : {&blist, &ilist})
        for (const auto& line : *list) longest = std::max(longest, line.size());
    EXPECT_EQ(longest, 91u);
}

TEST_F(CatalogueFiles, TransliteratedLinesAreAsciiAndKeepTheirNumber) {
    const auto table = lines("translittable.txt");
    for (const auto* list : {&blist, &ilist}) {
        for (const auto& line : *list) {
            const std::u16string latin = catalogue::translit(table, line);
            SCOPED_TRACE(platform::toUtf8(latin));
            EXPECT_TRUE(std::all_of(latin.begin(), latin.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; }));
            EXPECT_EQ(latin.substr(0, 5), line.substr(0, 5));
        }
    }
}

TEST_F(CatalogueFiles, TransliterationTableHasItsRowsInOrder) {
    const std::vector<const char*> expected = {
        "а a", "б b", "в v", "г g",  "д d",   "е e", "ё e", "ж zh", "з z", "и i",  "й y",
        "к k", "л l", "м m", "н n",  "о o",   "п p", "р r", "с s",  "т t", "у u",  "ф f",
        "х kh", "ц ts", "ч ch", "ш sh", "щ shc", "ъ '", "ы y", "ь '",  "э e", "ю yu", "я ya"};
    const auto table = lines("translittable.txt");
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table[i], u(expected[i])) << "row " << i;
}

TEST_F(CatalogueFiles, InterfaceTextsMatchTheirTargets) {
    const std::vector<const char*> english = {
        "Velmora orthodox icon guide (tiny offline edition, freeware)",
        " Select icon set ",
        "The Mother of God",
        "Jesus Christ",
        " Select language ",
        "English (transliterated icon names)",
        "Russian (authentic icon names)",
        "Click an icon name in the list to see it offline, double click to see other versions of this icon in "
        "Internet, read its history and more...",
        "Click to visit Velmora - more than 10,000 orthodox icon images!"};
    const std::vector<const char*> russian = {
        "Velmora путеводитель по миру православных икон",
        " Выбор икон ",
        "Богородица",
        "Иисус Христос",
        " Выбор языка ",
        "Английский",
        "Русский",
        "Кликните для просмотра изображения, дважды кликните, чтобы увидеть описание и другие изображения в "
        "Интернете.",
        "Посетите Velmora - более 10,000 изображений православных икон!"};
    for (const auto& [name, expected] : {std::pair{"texte.txt", english}, std::pair{"textr.txt", russian}}) {
        SCOPED_TRACE(name);
        const auto got = lines(name);
        ASSERT_EQ(got.size(), 9u);
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(got[i], u(expected[i])) << "line " << i;
    }
}

}  // namespace
