// The game's icon for the desktop's menus and software centres: the window icon's hard hat on a
// plunger, on the same night-blue tile, drawn smoothly at every size an icon theme asks for; and the
// same picture for a phone's home screen when the page is installed.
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

// The page's icons for a phone's home screen, as its manifest lists them: the icon at 192 and 512
// pixels, and a maskable one that fills its whole square with the tile (the launcher cuts its
// own shape out of it) and keeps the hat and the plunger inside the middle circle every such
// shape leaves whole.
struct WebIcon {
  const char* file;
  int size;
  bool maskable;
};
const std::vector<WebIcon>& webIcons();

// The maskable icon as an ARGB32 picture of size x size pixels; the caller destroys it.
cairo_surface_t* drawMaskableIcon(int size);

// Writes folder/<file> for every web icon. False, with a reason, when one cannot be written.
bool writeWebIcons(const std::string& folder, std::string* error);
