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

// The line that reports a failure with an error code, given the system's text for it, without
// the white space at its end.
inline std::string report(std::string text, int code)
{
    text.erase(text.find_last_not_of(" \t\r\n\f\v") + 1);
    return report(text + " (os error " + std::to_string(code) + ")");
}

} // namespace expected
