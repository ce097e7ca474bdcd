// The door's own tests queue SDL 2 input through these, as the browser delivers it.
#include "door.h"
#include "door_testhooks.h"

extern "C" {

int Door_TestPushKey(const char* keyName, int down, int mod) {
  return door2_push_key(keyName, down, mod);
}

int Door_TestPushText(const char* utf8) { return door2_push_text(utf8); }

int Door_TestPushMouse(int x, int y, int button, int down) {
  return door2_push_mouse(x, y, button, down);
}

}  // extern "C"
