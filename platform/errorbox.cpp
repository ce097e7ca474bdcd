/*
 * Formats a report into the shared messageText buffer, then sends the text to standard error and
 * the platform's message box.
 */
#include "platform/errorbox.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"

char messageText[messageTextSize];

void showErrorBox(const char* text) {
  std::fputs(text, stderr);
  platformShowMessage(text);
}

void reportError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(messageText, sizeof messageText, format, arguments);
  va_end(arguments);
  showErrorBox(messageText);
}
