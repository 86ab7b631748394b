// What the program is expected to write, byte for byte.
#pragma once

#include <string>

namespace expected {

inline const std::string notice =
    "brindlewick-harbor only runs in the browser: build it with "
    "`emcmake cmake -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`"
    " in apps/brindlewick-harbor\n";

// The line that reports a failed write of the notice.
inline std::string report(const std::string &description)
{
    return "brindlewick-harbor: failed printing to stderr: " + description + "\n";
}

} // namespace expected
