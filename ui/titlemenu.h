// The title menu: name entry, choice of level, vulture, title music.
#pragma once

// Returns with difficultyLevel 1..3; a quit ends the program through the end screen.
void runTitleMenu(int audioPresent);
