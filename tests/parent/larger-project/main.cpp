// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
int main() { return 0; }
