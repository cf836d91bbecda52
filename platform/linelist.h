#pragma once
// An ordered list of text lines: the storage behind the window's hidden data controls.
#include <string>
#include <vector>

namespace platform {

class LineList {
public:
    LineList() = default;
    explicit LineList(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    // Both throw std::out_of_range for an index outside 0 .. count() - 1.
    const std::u16string& get(int index) const;
    void put(int index, std::u16string line);

    void assign(const LineList& other) { lines_ = other.lines_; }
    void assign(std::vector<std::u16string> lines) { lines_ = std::move(lines); }
    const std::vector<std::u16string>& lines() const { return lines_; }

    // Bulk update: nothing observes a line list while many lines change; nesting is allowed.
    void beginUpdate() { ++updates_; }
    void endUpdate() { if (updates_ > 0) --updates_; }
    bool updating() const { return updates_ > 0; }

private:
    std::vector<std::u16string> lines_;
    int updates_ = 0;
};

}  // namespace platform
