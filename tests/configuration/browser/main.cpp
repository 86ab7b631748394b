#include <cstdio>

int main() { std::puts("runs"); }
