#pragma once
// Figures of this process from /proc.
#include <cstdio>
#include <cstring>

namespace bench {

// The value of a "Name:   1234 kB" line of a /proc file in kilobytes; -1 when the line is missing.
inline long procKilobytes(const char* path, const char* name) {
    std::FILE* file = std::fopen(path, "r");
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

// Resident memory counted page by page. VmRSS and VmHWM in /proc/self/status come from the
// kernel's per-processor counters, which on Linux 6.2 and later can be off by a hundred
// kilobytes and more; smaps_rollup walks the page tables.
inline long residentKilobytes() { return procKilobytes("/proc/self/smaps_rollup", "Rss"); }

}  // namespace bench
