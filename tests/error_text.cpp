// Test helper, built beside the program in every edition: prints its C library's message for each
// error code on the command line, one a line, so that the tests expect a report in exactly the
// words of the C library that the program under test was built with.
//
//   error-text CODE...
//
// Like the program, it includes the C library's own headers, so that it builds against any.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        printf("%s\n", strerror(atoi(argv[i])));
    return 0;
}
