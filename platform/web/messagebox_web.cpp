// In the page an error is shown on the page's note line (page.js); under node it has already gone
// to standard error, which is all a program there has.
#include <emscripten.h>

#include "platform/messagebox.h"

namespace {

EM_JS(void, pageShowMessage, (const char* text), {
  if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});

}  // namespace

void showNativeMessageBox(const char* text) { pageShowMessage(text); }
