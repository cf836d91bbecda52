#include "catalogue/translit.h"

#include "platform/text.h"

namespace catalogue {

namespace {

// The table's own limit on what a row contributes.
constexpr std::size_t kMaxPiece = 255;

std::u16string_view piece(const std::u16string& row, std::size_t from) {
    if (row.size() <= from) return {};
    return std::u16string_view(row).substr(from, kMaxPiece);
}

}  // namespace

std::u16string translit(const std::vector<std::u16string>& table, std::u16string_view st) {
    // Upper-case keys once per call rather than once per character and row.
    std::vector<char16_t> upperKeys;
    upperKeys.reserve(table.size());
    for (const auto& row : table) upperKeys.push_back(row.empty() ? u'\0' : platform::upperCase(row[0]));

    std::u16string out;
    out.reserve(st.size() * 2);
    for (char16_t c : st) {
        bool matched = false;
        for (std::size_t j = 0; j < table.size() && !matched; ++j) {
            const std::u16string& row = table[j];
            if (row.empty()) continue;
            if (row[0] == c) {
                out += piece(row, 2);
                matched = true;
            } else if (upperKeys[j] == c) {
                std::u16string_view rep = piece(row, 2);
                if (rep.size() >= 2) {
                    out += platform::upperCase(rep[0]);
                    out += piece(row, 3);
                } else {
                    out += platform::upperCase(rep);
                }
                matched = true;
            }
        }
        if (!matched) out += c;
    }
    return out;
}

}  // namespace catalogue
