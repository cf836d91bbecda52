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

    // Bulk update around many changes. Nothing observes a line list, so there is nothing to hold back.
    void beginUpdate() {}
    void endUpdate() {}

private:
    std::vector<std::u16string> lines_;
};

}  // namespace platform
