// The little site band that plays every tune: brass, reeds, bells, basses and drums.
#pragma once
#include "artgen/music/sequencer.h"

namespace band {

music::Instrument trumpet();      // bright brassy lead
music::Instrument tuba();         // round oom-pah bass
music::Instrument accordion();    // musette chords and waltz melody
music::Instrument glockenspiel(); // bell doubling
music::Instrument chipLead();     // soft pulse lead for the working day
music::Instrument triangleBass();
music::Instrument clarinet();
music::Instrument pluckBass();
music::Instrument electricPiano();
music::Instrument whistle();      // the shrug-it-off tune
music::Instrument trombone();     // the mourning lead
music::Instrument organ();        // mourning chords
music::Instrument drum(music::Voice voice, double gain);

}  // namespace band
