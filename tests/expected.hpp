// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// What the program is expected to write, byte for byte, as a user sees it.
#pragma once

#include "harness.hpp"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace expected {

inline constexpr std::string_view notice =
    "brindlewick-harbor only runs in the browser: build it with "
    "`emcmake cmake -S browser -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`"
    " in apps/brindlewick-harbor\n";

// Rows that let only part of the notice through cut it at this byte, or before it.
inline constexpr std::size_t notice_cut = 100;
static_assert(notice.size() > notice_cut, "a cut notice must lose some of its bytes");

// The line that reports a failed write of the notice.
inline std::string report(const std::string &description)
{
    return "brindlewick-harbor: failed printing to stderr: " + description + "\n";
}

// The same output on every platform, or each platform's own where their messages differ: the C
// library's in its "C" locale, or Windows' as Wine gives them in the user's language. A platform
// without messages has none that a machine here gives.
struct Output {
    template <class Text>
    requires std::convertible_to<Text, std::string> Output(const Text &all) : everywhere(all) {}
    Output(std::optional<std::string> in_glibc, std::optional<std::string> in_musl,
           std::optional<std::string> in_windows)
        : glibc(std::move(in_glibc)), musl(std::move(in_musl)), windows(std::move(in_windows))
    {
    }

    // The output in the messages given, if a machine here gives them.
    const std::optional<std::string> &in(harness::SystemMessages messages) const
    {
        static const std::optional<std::string> none;
        if (everywhere)
            return everywhere;
        switch (messages) {
        case harness::SystemMessages::glibc:
            return glibc;
        case harness::SystemMessages::musl:
            return musl;
        case harness::SystemMessages::windows:
            return windows;
        case harness::SystemMessages::unknown:
            break;
        }
        return none;
    }

    std::optional<std::string> everywhere, glibc, musl, windows;
};

} // namespace expected
