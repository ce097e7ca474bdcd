// The game's icon for the desktop's menus and software centres: the window icon's hard hat on a
// plunger, on the same night-blue tile, drawn smoothly at every size an icon theme asks for.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

// The square sizes in pixels that go into the hicolor icon theme.
const std::vector<int>& desktopIconSizes();

// The icon as an ARGB32 picture of size x size pixels; the caller destroys it.
cairo_surface_t* drawDesktopIcon(int size);

// Writes folder/hicolor/<size>x<size>/apps/<name>.png for every size. False, with a reason,
// when a folder or a file cannot be written.
bool writeDesktopIcons(const std::string& folder, const std::string& name, std::string* error);
