// The steps of the working day that the frame drawing takes while it composes a frame: the
// actors move and are sorted in again, climbers give back their ladders, whoever leaves the
// stage falls (with a scream), climbers on the top tear a floor down, and finished actors go.
#pragma once

class BOB;

// Steps and moves every actor of the draw list; an actor that changed its layer or front flag is
// sorted in again, and one that left the stage is switched off.
void advanceActors();
// A visitor who climbed above the top floor takes it down and is gone.
void tearDownIfOnTop(BOB* actor);
// Deletes every switched-off actor but the hero and the gauge.
void deleteFinishedActors();
