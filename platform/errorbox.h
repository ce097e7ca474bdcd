// The program's error report: a modal box titled "ERROR MESSAGE" with one OK button.
#pragma once

// Formatted reports are written here first; longer texts are cut to fit.
const int messageTextSize = 100;
extern char messageText[messageTextSize];

// Reports text through the platform's message box (and always on standard error).
void showErrorBox(const char* text);
// Formats into messageText (bounded) and shows it.
void reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
