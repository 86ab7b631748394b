#include <cstdio>

int main() { std::puts(WORD); }
