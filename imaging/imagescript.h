#pragma once
// The resource script: lines of the form "NAME TYPE path", written for the pictures by the
// developer command and read by the resource embedder. One format serves the Windows resource
// compiler and our own embedder.
#include <string>
#include <string_view>
#include <vector>

namespace imaging {

// A picture file the script leaves out, and why.
struct LeftOut {
    std::string name;  // as the folder listing gives it
    std::string reason;
};

struct ImageScript {
    std::vector<std::u16string> lines;
    std::vector<LeftOut> leftOut;
};

// One line per picture file: "ICON" + stem + " JPG images\" + name, in the order given. Left out,
// so that no name can add a line or statement: names holding control, space or
// " \ / , ; # ' { } * ? < > | : characters, names that are not valid UTF-8, an empty stem.
ImageScript imageScript(const std::vector<std::string>& fileNames);

// Writes folder/images.rc for the "*.jpg" files of folder/images (letter case ignored, as on
// Windows), replacing it; folder "." (or empty) is the current directory. Throws
// std::runtime_error naming the file when it cannot be written.
ImageScript writeImageScript(const std::string& folder = ".");

// A left-out name in double quotes, anything unprintable in it escaped, and the reason.
std::string describe(const LeftOut& leftOut);

struct ScriptEntry {
    std::string name, type, path;
    int line;  // 1-based line of the script
};

// Reads a script: LF or CR LF line ends, blank lines and "//" comment lines are ignored, a path
// may be in double quotes (taken literally). Anything else throws std::runtime_error naming the line.
std::vector<ScriptEntry> parseScript(std::string_view text);

}  // namespace imaging
