// What the program is expected to write, byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace expected {

inline constexpr std::string_view notice =
    "brindlewick-harbor only runs in the browser: build it with "
    "`emcmake cmake -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`"
    " in apps/brindlewick-harbor\n";

// Rows that let only part of the notice through cut it at this byte, or before it.
inline constexpr std::size_t notice_cut = 100;
static_assert(notice.size() > notice_cut, "a cut notice must lose some of its bytes");

// The line that reports a failed write of the notice.
inline std::string report(const std::string &description)
{
    return "brindlewick-harbor: failed printing to stderr: " + description + "\n";
}

// The line that reports a failure with an error code, given the system's text for it: on one
// line, each line break in it a blank, with no white space at its end.
inline std::string report(std::string text, int code)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0)
            ++i;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    line.erase(line.find_last_not_of(" \t\r\n\f\v") + 1);
    return report(line + " (os error " + std::to_string(code) + ")");
}

} // namespace expected
