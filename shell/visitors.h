// The rules for the visitors' arrival and climb and for the balloon, applied to each actor
// in the hit pass of every frame.
#pragma once
#include "sprite/bob.h"

// A visitor at the foot of its ladder takes it when it is free.
void claimLadder(BOB* actor);
// A bus at its stop lets its visitors out, once.
void unloadBus(BOB* actor);
// A balloon that rises too far above the building ends the game.
void checkBalloonEscape(BOB* actor);
// A fallen policeman A cries out once.
void policeCry(BOB* actor);
