#pragma once
// Reads a figure of this process from /proc/self/status.
#include <cstdio>
#include <cstring>

namespace bench {

// The value of a "Name:   1234 kB" line in kilobytes; -1 when the line is missing.
inline long statusKilobytes(const char* name) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    long value = -1;
    char line[256];
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%ld", &value);
            break;
        }
    std::fclose(file);
    return value;
}

}  // namespace bench
