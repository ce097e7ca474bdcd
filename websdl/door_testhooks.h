// Hooks for the door's own tests: they queue SDL 2 input exactly as the
// browser's key and text events arrive, so a test can drive the door's
// translation without a keyboard.
#ifndef DOOR_TESTHOOKS_H
#define DOOR_TESTHOOKS_H

#ifdef __cplusplus
extern "C" {
#endif

// keyName is SDL 2's name of the key ("F11", "Home", "'", "Keypad 5");
// mod holds modifier bits. Returns 0 when the event was queued.
int Door_TestPushKey(const char* keyName, int down, int mod);
// Queues what the key press typed, as UTF-8.
int Door_TestPushText(const char* utf8);
// button 0: the pointer moves to (x, y) in the window; otherwise button
// (1 left, 2 middle, 3 right) goes down or up there.
int Door_TestPushMouse(int x, int y, int button, int down);

#ifdef __cplusplus
}
#endif

#endif
