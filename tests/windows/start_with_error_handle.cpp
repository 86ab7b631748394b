// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// Run by the tests, on Windows or under Wine: starts a program with a standard error handle of the
// given kind, and succeeds when the program ends with the given status.
//
//   start-with-error-handle null|invalid|read-only STATUS PROGRAM [ARG...]
//
// "null" hands the program a null handle, as a parent may when it has no error stream to give;
// "invalid" hands it the invalid-handle value; "read-only" a handle to the null device that it
// may read but not write. Standard input and output are passed on.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The handle of the kind named, or false in found when there is no such kind.
HANDLE error_handle(const char *kind, bool &found)
{
    found = true;
    if (std::strcmp(kind, "null") == 0)
        return nullptr;
    if (std::strcmp(kind, "invalid") == 0)
        return INVALID_HANDLE_VALUE;
    if (std::strcmp(kind, "read-only") == 0) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        return CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           OPEN_EXISTING, 0, nullptr);
    }
    found = false;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    bool found = false;
    const HANDLE handle = error_handle(argv[1], found);
    if (!found)
        return 2;
    const auto expected = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));

    std::string command_line;
    for (int i = 3; i < argc; ++i)
        command_line += std::string(i > 3 ? " " : "") + '"' + argv[i] + '"';

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = handle;

    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    if (status == expected)
        return 0;
    std::printf("%s ended with status %lu, not %lu\n", argv[3], status, expected);
    return 1;
}
