// The event queue: SDL 2's input turned into SDL 1.2's events, polled, waited for and filtered by
// type (SDL_events.c, SDL_active.c).
#include <cstring>

#include "door.h"

namespace door {

const int maxQueued = 127;  // SDL 1.2's queue holds 128 slots, one kept free
// Pending events in arrival order: post, Door_PushEvent and key repeat add at the back, while
// Door_PollEvent and Door_WaitEvent take from the front.
std::deque<SDL_Event> queue;
Uint8 processEvents[SDL_NUMEVENTS];

namespace {

// All three focus bits start set, so a first report of gaining one changes nothing and posts no
// event.
Uint8 appState = SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;

}  // namespace

void resetInput() {
  queue.clear();
  std::memset(processEvents, SDL_ENABLE, sizeof processEvents);
  resetKeyboard();
  appState = SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;
  resetMouse();
}

namespace {

// A static object runs resetInput at start-up so every event type is enabled before the first
// post; left zero-filled, processEvents would read as SDL_IGNORE for every type.
struct InputReset {
  InputReset() { resetInput(); }
} inputReset;

}  // namespace

bool post(const SDL_Event& event) {
  if (processEvents[event.type] != SDL_ENABLE) return false;
  if (int(queue.size()) >= maxQueued) return false;
  queue.push_back(event);
  return true;
}

namespace {

// Only the bits that actually flip are reported: losing input focus twice posts one event, because
// the second call finds nothing changed.
void privateAppActive(int gain, Uint8 state) {
  Uint8 changed = gain ? Uint8(state & ~appState) : Uint8(state & appState);
  if (!changed) return;
  if (gain)
    appState |= changed;
  else
    appState &= ~changed;
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_ACTIVEEVENT;
  event.active.gain = Uint8(gain);
  event.active.state = changed;
  post(event);
}

void translate(const DoorInput& in) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  switch (in.kind) {
    case DOOR_IN_KEYDOWN:
      if (in.repeat) return;  // auto-repeat is ours to make, as SDL 1.2 makes it
      translateKey(in, true);
      break;
    case DOOR_IN_KEYUP:
      translateKey(in, false);
      break;
    case DOOR_IN_TEXT:
      typeText(in.text);
      break;
    case DOOR_IN_MOTION:
      privateMotion(in.x, in.y);
      break;
    case DOOR_IN_BUTTONDOWN:
    case DOOR_IN_BUTTONUP:
      privateButton(in.kind == DOOR_IN_BUTTONDOWN ? SDL_PRESSED : SDL_RELEASED, in.button, in.x,
                    in.y);
      break;
    case DOOR_IN_WHEEL: {
      // A wheel step becomes a press and a release of the wheel button, upward when y is positive.
      int button = in.button > 0 ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
      privateButton(SDL_PRESSED, button, in.x, in.y);
      privateButton(SDL_RELEASED, button, in.x, in.y);
      break;
    }
    case DOOR_IN_QUIT:
      event.type = SDL_QUIT;
      post(event);
      break;
    case DOOR_IN_INPUTFOCUS:
      privateAppActive(in.state, SDL_APPINPUTFOCUS);
      break;
    case DOOR_IN_MOUSEFOCUS:
      privateAppActive(in.state, SDL_APPMOUSEFOCUS);
      break;
    case DOOR_IN_ACTIVE:
      privateAppActive(in.state, SDL_APPACTIVE);
      break;
    case DOOR_IN_RESIZED:
      // Only a resizable screen hears of a resize, and only when the size differs from its current
      // one.
      if (!screen || !(screen->flags & SDL_RESIZABLE)) break;
      if (in.w == screen->w && in.h == screen->h) break;
      event.type = SDL_VIDEORESIZE;
      event.resize.w = in.w;
      event.resize.h = in.h;
      post(event);
      break;
    case DOOR_IN_EXPOSED:
      event.type = SDL_VIDEOEXPOSE;
      post(event);
      break;
    default:
      break;
  }
}

}  // namespace

}  // namespace door

using namespace door;

extern "C" {

// Before video is up nothing is pumped; afterwards all SDL 2 input is drained, and then key repeat
// may queue one more press.
void Door_PumpEvents(void) {
  if (!videoUp) return;
  DoorInput in;
  while (door2_next_input(&in)) translate(in);
  checkKeyRepeat();
}

int Door_PollEvent(SDL_Event* event) {
  Door_PumpEvents();
  if (queue.empty()) return 0;
  // A null event only reports that one is pending and leaves it queued.
  if (event) {
    *event = queue.front();
    queue.pop_front();
  }
  return 1;
}

// Never returns 0: it pumps every 10 ms until something arrives.
int Door_WaitEvent(SDL_Event* event) {
  for (;;) {
    Door_PumpEvents();
    if (!queue.empty()) {
      if (event) {
        *event = queue.front();
        queue.pop_front();
      }
      return 1;
    }
    door2_delay(10);
  }
}

// Skips processEvents, so even ignored types go in; returns -1 when 127 events are queued.
int Door_PushEvent(SDL_Event* event) {
  if (int(queue.size()) >= maxQueued) return -1;
  queue.push_back(*event);
  return 0;
}

Uint8 Door_EventState(Uint8 type, int state) {
  SDL_Event bitbucket;
  // Type 0xFF sets every type at once and reports SDL_ENABLE if any type was not ignored before.
  if (type == 0xFF) {
    Uint8 current = SDL_IGNORE;
    for (int t = 0; t < SDL_NUMEVENTS; ++t) {
      if (processEvents[t] != SDL_IGNORE) current = SDL_ENABLE;
      processEvents[t] = Uint8(state);
    }
    while (Door_PollEvent(&bitbucket) > 0) {
    }
    return current;
  }
  if (type >= SDL_NUMEVENTS) return SDL_IGNORE;
  Uint8 current = processEvents[type];
  // Other state values, such as SDL_QUERY, only report the current setting.
  if (state == SDL_IGNORE || state == SDL_ENABLE) {
    // Changing what is delivered drops everything pending, as in SDL 1.2.
    processEvents[type] = Uint8(state);
    while (Door_PollEvent(&bitbucket) > 0) {
    }
  }
  return current;
}

}  // extern "C"
