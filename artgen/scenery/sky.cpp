// The sky layer: a blue gradient with fair-weather clouds.
#include <cmath>

#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

const int skyWidth = 1280, skyHeight = 300;

// A fair-weather cumulus: a dome of puffs, biggest in the middle, on a flat base at y.
void cloud(cairo_t* cr, double x, double y, double size, uint32_t seed) {
  SeededRandom random = SeededRandom::congruential(seed);
  struct Puff {
    double x, y, r;
  };
  Puff puffs[9];
  // puffs has room for nine, so count must not go above nine.
  int count = 5 + random.below(4);
  for (int i = 0; i < count; ++i) {
    // along spaces the puffs evenly across -0.5 to 0.5; with five puffs it is -0.4, -0.2, 0, 0.2,
    // 0.4. The middle puff gets radius 0.62 of size and the outer ones 0.34, so for size 46 about
    // 28.5 and 15.6 before the random factor.
    double along = (i + 0.5) / count - 0.5;
    double r = size * (0.62 - 0.7 * std::fabs(along)) * random.range(0.85, 1.1);
    // Each centre sits 0.75 of its radius above the base line, so bigger puffs rise higher and the
    // outline forms a dome; the outer puffs lie 0.88 of size from x.
    puffs[i] = {x + along * size * 2.2, y - r * 0.75 - random.range(0, size * 0.1), r};
  }
  // Each arc starts a new sub-path so no joining line is added between puffs; the rounded slab
  // gives the flat underside.
  auto body = [&](double dx, double dy) {
    for (int i = 0; i < count; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, puffs[i].x + dx, puffs[i].y + dy, puffs[i].r, 0, 2 * pi);
    }
    roundedRectPath(cr, x - size * 1.15 + dx, y - size * 0.34 + dy, size * 2.3, size * 0.34,
                size * 0.17);
  };
  // a soft blue-grey shadow, the white body, its shaded underside, a rim of light on top
  body(3, 3);
  cairo_set_source_rgba(cr, 0.60, 0.70, 0.86, 0.5);
  cairo_fill(cr);
  body(0, 0);
  // The clip keeps the body path for the white fill and confines the underside shading and the
  // highlights to the cloud until restore.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_set_source_rgb(cr, 0.97, 0.98, 1.0);
  cairo_fill(cr);
  cairo_pattern_t* underside = cairo_pattern_create_linear(0, y - size * 0.45, 0, y);
  cairo_pattern_add_color_stop_rgba(underside, 0, 0.72, 0.80, 0.92, 0);
  cairo_pattern_add_color_stop_rgba(underside, 1, 0.72, 0.80, 0.92, 0.9);
  cairo_set_source(cr, underside);
  cairo_paint(cr);
  cairo_pattern_destroy(underside);
  for (int i = 0; i < count; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, puffs[i].x - puffs[i].r * 0.25, puffs[i].y - puffs[i].r * 0.3, puffs[i].r * 0.6,
              0, 2 * pi);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paintSkyGradient(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, skyHeight);
  addColourStop(sky, 0, style::skyTop);
  addColourStop(sky, 0.75, style::skyBottom);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.93, 0.86);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
}

}  // namespace

cairo_surface_t* makeSky() {
  return paintedPicture(skyWidth, skyHeight, [&](cairo_t* cr) {
    paintSkyGradient(cr);
    const double clouds[][3] = {{90, 80, 46},   {330, 45, 30},  {520, 130, 52}, {760, 70, 36},
                                {960, 160, 42}, {1130, 45, 46}, {1250, 200, 28}, {640, 225, 24}};
    // The seed changes only after drawWrapped returns, so every call it makes for one cloud uses
    // the same seed and shape.
    uint32_t seed = 1;
    for (auto& c : clouds) {
      drawWrapped(skyWidth, [&](double dx) { cloud(cr, c[0] + dx, c[1], c[2], seed); });
      ++seed;
    }
  });
}
