// Windows helper for the tests: starts a program with no standard error handle and exits with its
// status, so that a test can see how the program fares without one.
//
//   no-error-handle null|invalid PROGRAM [ARG...]
//
// "null" hands the program a null handle, as a parent may when it has no error stream to give;
// "invalid" hands it the invalid-handle value. Standard input and output are passed on.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const bool null_handle = std::strcmp(argv[1], "null") == 0;
    if (!null_handle && std::strcmp(argv[1], "invalid") != 0)
        return 2;

    std::string command_line;
    for (int i = 2; i < argc; ++i)
        command_line += std::string(i > 2 ? " " : "") + '"' + argv[i] + '"';

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = null_handle ? nullptr : INVALID_HANDLE_VALUE;

    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
