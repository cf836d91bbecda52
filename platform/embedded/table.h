#pragma once
// The table that rcembed assembles into the executable, sorted by (type, name) byte by byte.
#include <cstddef>

extern "C" {
struct VelmoraResource {
    const char* type;
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const VelmoraResource velmora_resources[];
extern const std::size_t velmora_resource_count;
}
