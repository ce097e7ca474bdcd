// Whole numbers as the HUD shows them, written without printf: the browser's C library formats
// so slowly that three numbers a frame cost a fifth of a busy frame there.
#pragma once
#include <string>

// The number as printf's "%0Nd" (pad '0') or "%Nd" (pad ' ') writes it for N = width: at least
// width characters, the minus sign first (before the zeros) or after the spaces.
std::string paddedNumber(int value, int width, char pad);
