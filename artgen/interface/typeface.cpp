/*
 * Loads one TrueType file through FreeType on the first call and hands cairo that same font face
 * on every later call.
 */
#include "artgen/interface/typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace {
const char* const typefacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

cairo_font_face_t* interfaceTypeface() {
  static cairo_font_face_t* face = nullptr;
  // A failed load throws before face is set, so the next call tries the file again.
  if (face) return face;
  FT_Library library;
  FT_Face ftFace;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(library, typefacePath, 0, &ftFace) != 0)
    throw std::runtime_error(std::string("missing typeface ") + typefacePath + " (Debian package fonts-dejavu-core)");
  face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  return face;
}
