// The interface lettering comes from one free TrueType face, loaded from its file so every
// machine draws the same glyphs.
#pragma once
#include <cairo.h>

// DejaVu Sans Bold as a cairo font face (shared, never destroyed); throws when it is missing.
cairo_font_face_t* interfaceTypeface();
