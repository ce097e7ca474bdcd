/*
 * Collects the digits of the magnitude backwards in a buffer, then writes padding, sign and digits
 * in printf's order for the pad character.
 */
#include "ui/numbertext.h"

#include <algorithm>

std::string paddedNumber(int value, int width, char pad) {
  char digits[10];
  int count = 0;
  // Negating in unsigned arithmetic keeps INT_MIN exact.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int padding = std::max(0, width - count - (value < 0 ? 1 : 0));
  std::string text;
  if (pad != '0') text.append(padding, pad);
  if (value < 0) text += '-';
  if (pad == '0') text.append(padding, '0');
  while (count > 0) text += digits[--count];
  return text;
}
