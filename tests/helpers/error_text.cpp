// Test helper, built beside the program in every edition: prints the message that the platform
// the program was built for gives for an error code, as the platform gives it, followed by a line
// feed, so that the tests expect a report in exactly those words: the C library's in its "C"
// locale, or on Windows the system's, in the user's language, in UTF-8.
//
//   error-text CODE

#include <stdlib.h>

#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const auto code = static_cast<DWORD>(strtoul(argv[1], nullptr, 10));
    wchar_t wide[4096];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD units = FormatMessageW(flags, nullptr, code, 0, wide, 4096, nullptr);
    char text[3 * 4096 + 1];
    const int len = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(units), text,
                                        sizeof text - 1, nullptr, nullptr);
    if (units == 0 || len == 0)
        return 1;
    text[len] = '\n';
    DWORD written = 0;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    return WriteFile(out, text, static_cast<DWORD>(len + 1), &written, nullptr) ? 0 : 1;
}

#else

#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    printf("%s\n", strerror(atoi(argv[1])));
    return 0;
}

#endif
