// The resource store over the table that rcembed assembles into the executable.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/embedded/table.h"
#include "platform/system.h"

namespace platform {

std::optional<std::span<const std::uint8_t>> findResource(std::string_view type, std::string_view name) {
    const VelmoraResource* first = velmora_resources;
    const VelmoraResource* last = velmora_resources + velmora_resource_count;
    auto key = [](const VelmoraResource& r) { return std::pair(std::string_view(r.type), std::string_view(r.name)); };
    const std::pair wanted(type, name);
    const VelmoraResource* it =
        std::lower_bound(first, last, wanted, [&](const VelmoraResource& r, const auto& w) { return key(r) < w; });
    if (it == last || key(*it) != wanted) return std::nullopt;
    return std::span<const std::uint8_t>(it->data, it->size);
}

}  // namespace platform
