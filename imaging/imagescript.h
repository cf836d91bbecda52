#pragma once
// The resource script: lines of the form "NAME TYPE path", written for the pictures by the
// developer command and read by the resource embedder. One format serves the Windows resource
// compiler and our own embedder.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace imaging {

// One line per picture file: "ICON" + stem + " JPG images\" + name, in the order given.
// Skipped, so no name can add a line or statement: control, space, " \ / , ; # ' { } * ? < > | : characters, invalid UTF-8, an empty stem.
std::vector<std::u16string> imageScriptLines(const std::vector<std::string>& fileNames);

// Writes the script for the "*.jpg" files of folder (letter case ignored, as on Windows) to out,
// replacing it; folders relative to the current directory. Returns the number of lines written.
// Throws std::runtime_error when out cannot be written.
std::size_t writeImageScript(const std::string& folder = "images", const std::string& out = "images.rc");

struct ScriptEntry {
    std::string name, type, path;
    int line;  // 1-based line of the script
};

// Reads a script: LF or CR LF line ends, blank lines and "//" comment lines are ignored, a path
// may be in double quotes (taken literally). Anything else throws std::runtime_error naming the line.
std::vector<ScriptEntry> parseScript(std::string_view text);

}  // namespace imaging
