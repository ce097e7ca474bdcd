/*
 * Small cairo helpers that the figures and screens call on the current path: a flat fill with an
 * optional outline, round-capped outlined limbs through two or three points, and centred outlined
 * lettering. outlinedText saves and restores the context, so its font and line settings do not
 * leak. The round caps and joins set by limb do stay on the context.
 */
#include "artgen/draw/cast_draw.h"

namespace castdraw {

void paintFlat(cairo_t* cr, const Colour& fill, double outline) {
  if (outline > 0) {
    fillAndOutline(cr, fill, outline);
  } else {
    setColour(cr, fill);
    cairo_fill(cr);
  }
}

static void strokeBar(cairo_t* cr, double width, const Colour& fill) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The second width is the bar plus one house outline width on each side.
  strokeOutlined(cr, fill, width, width + 2 * style::outlineWidth);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
          const Colour& fill) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeBar(cr, width, fill);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
          double width, const Colour& fill) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  strokeBar(cr, width, fill);
}

double outlinedText(cairo_t* cr, const char* text, double cx, double baseline, double size,
                    const Colour& fill, const Colour& rim, double rimWidth) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  cairo_new_path(cr);
  // Subtracting the bearing centres the visible ink, not the advance box, on cx.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
  cairo_text_path(cr, text);
  if (rimWidth > 0) {
    setColour(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is stroked first and the path kept, so the fill then covers the inner half of the
    // rim.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
  // Returns the ink width measured at this font size, without the rim.
  return ext.width;
}

}  // namespace castdraw
