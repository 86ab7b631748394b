// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
#include <cstdio>

int main() { std::puts("runs"); }
