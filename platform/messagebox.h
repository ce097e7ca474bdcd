// The platform's own message box, titled "ERROR MESSAGE" with one OK button: the production
// hook behind platformShowMessage. Errors are reported through errorbox.h, not from here.
#pragma once

// Shows text and waits for OK: an X11 window when a display is there, nothing otherwise (the
// error report has already gone to standard error).
void showNativeMessageBox(const char* text);
