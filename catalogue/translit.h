#pragma once
// Table-driven Latin transliteration of Russian titles.
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Each table row is "key replacement": the key is the row's first character, the replacement starts at
// its third. Rows are tried in order for every code unit of st, first the key itself and then its upper-case
// form (which capitalises only the replacement's first letter); a code unit no row matches is copied.
// Rows shorter than three characters have an empty replacement; an empty row matches nothing.
std::u16string translit(const std::vector<std::u16string>& table, std::u16string_view st);

}  // namespace catalogue
