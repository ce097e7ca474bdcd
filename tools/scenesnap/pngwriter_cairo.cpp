/*
 * Blits any SDL surface into a 32-bit surface whose masks put red, green and blue where cairo's
 * RGB24 expects them. It then gives those pixels to cairo in place and writes the PNG. The cairo
 * surface is destroyed before the SDL surface whose memory it uses.
 */
#include "tools/scenesnap/pngwriter.h"

#include <cairo.h>

// The screen is copied into 32-bit RGB, which cairo writes out as PNG.
bool writePng(SDL_Surface* picture, const std::string& path) {
  SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0xff0000,
                                          0x00ff00, 0x0000ff, 0);
  if (!rgb) return false;
  SDL_BlitSurface(picture, nullptr, rgb, nullptr);
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(rgb->pixels), CAIRO_FORMAT_RGB24, rgb->w, rgb->h, rgb->pitch);
  bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  SDL_FreeSurface(rgb);
  return written;
}
