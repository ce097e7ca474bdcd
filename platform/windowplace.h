// Where the game's window stands on the desktop. A window manager places windows, and the
// full-screen window over the whole screen, itself; on a bare X server nobody does, and a
// full-screen window would stay where the window stood. There the game moves it to the screen's
// corner and brings the window back to its place afterwards.
#pragma once

// Before going full screen: notes where the window stands.
void keepWindowPlace();
// After the full-screen mode is set: covers the screen from its top left corner.
void moveFullScreenToCorner();
// After the window mode is set again: puts the window back where it stood.
void bringWindowBack();
