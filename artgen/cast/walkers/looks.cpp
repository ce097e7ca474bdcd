/*
 * Gives the three walkers their looks and paints their heads, torsos and hand prop. walkerLook
 * builds each Walker's colours and body measures once and keeps them in function statics. The
 * public draw functions switch on w.who and call a private painter for the side view, facing left
 * so the face lies at negative x, or for the back view. Painters work in local coordinates with y
 * growing downward. Ink.outline sets line widths, and Ink.mini makes most painters stop after the
 * silhouette.
 */
#include "artgen/cast/walkers/looks.h"

#include <cmath>

namespace {

// Colours for details are fixed here; coat, trousers, sleeve, shoes and hands differ per walker
// and come from the Walker built by the make functions.
const Colour hair = {0.30, 0.22, 0.16};
const Colour thinHair = {0.46, 0.40, 0.34};
const Colour tieRed = {0.88, 0.10, 0.10};
const Colour shirt = {0.96, 0.95, 0.90};
const Colour leather = {0.50, 0.28, 0.12};
const Colour nose = {0.95, 0.58, 0.48};
const Colour glassLens = {0.86, 0.94, 1.00};
const Colour capGreen = {0.13, 0.36, 0.22};
const Colour badgeGold = {1.00, 0.82, 0.15};
const Colour beltBlack = {0.12, 0.10, 0.09};
const Colour visorTint = {0.62, 0.80, 0.95};
const Colour armourStripe = {0.85, 0.86, 0.88};

// Fills without an outline; cairo_fill also clears the path, so the next shape must build a fresh
// one.
void fillOnly(cairo_t* cr, const Colour& c, double alpha = 1.0) {
  setColour(cr, c, alpha);
  cairo_fill(cr);
}

// Soft light from the upper left on a round part.
void highlight(cairo_t* cr, double x, double y, double rx, double ry) {
  // Starting a new path keeps a leftover path from being filled together with the ellipse.
  cairo_new_path(cr);
  openEllipsePath(cr, x, y, rx, ry);
  // Translucent white, so the colour underneath still shows and only lightens.
  cairo_set_source_rgba(cr, 1, 1, 1, style::highlightAlpha);
  cairo_fill(cr);
}

// An eye looking left at (x, y); r is the white's radius.
void drawEye(cairo_t* cr, double x, double y, double r, Face face, double ow) {
  // Dizzy and squeezed eyes are pure strokes and return early; every other face draws a white with
  // a pupil.
  switch (face) {
    case Face::dizzy: {
      cairo_new_path(cr);
      // A spiral of 25 points whose angle grows 0.55 rad per step and whose radius grows linearly
      // to 1.1 r: after 24 steps it has turned 13.2 rad, about two turns, and for r = 1.6 it ends
      // 1.76 from the centre.
      for (int i = 0; i <= 24; ++i) {
        double a = i * 0.55, rr = r * 1.1 * i / 24.0;
        // The first point sits at the centre, where the radius is zero, and starts the path.
        if (i == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
      }
      setColour(cr, style::outline);
      cairo_set_line_width(cr, ow * 0.6);
      cairo_stroke(cr);
      return;
    }
    case Face::squeezed:
      // Two lines meeting at x + 0.6 r pinch the eye shut.
      strokeLine(cr, x - r, y - r * 0.7, x + r * 0.6, y, style::outline, ow * 0.8);
      strokeLine(cr, x - r, y + r * 0.7, x + r * 0.6, y, style::outline, ow * 0.8);
      return;
    default:
      break;
  }
  // The white grows with the fright: for r = 1.6 it is 2.72 for popEyed, 2.0 for shocked and 1.6
  // otherwise.
  double size = face == Face::popEyed ? r * 1.7 : face == Face::shocked ? r * 1.25 : r;
  cairo_new_path(cr);
  // The white is drawn slightly narrower than it is tall, at 0.85 of its height.
  openEllipsePath(cr, x, y, size * 0.85, size);
  fillAndOutline(cr, style::white, ow * 0.55);
  double pupil = face == Face::popEyed ? size * 0.3 : size * 0.45;
  // The pupil moves 0.3 of the size to the left, the way the eye looks; grim lowers it a little.
  // Pop-eyed pupils shrink to 0.3 of the size so the large white shows around them.
  fillDisc(cr, x - size * 0.3, y + (face == Face::grim ? size * 0.15 : 0), pupil, style::black);
}

void drawMouth(cairo_t* cr, double x, double y, Face face, double ow) {
  // Filled mouths return at once; the curve and line shapes break out to the shared stroke at the
  // end.
  cairo_new_path(cr);
  switch (face) {
    case Face::shocked:
    case Face::popEyed:
      openEllipsePath(cr, x, y + 0.5, 1.6, face == Face::popEyed ? 2.4 : 1.9);
      // A dark red oval for the open mouth, taller when pop-eyed.
      fillAndOutline(cr, {0.45, 0.08, 0.08}, ow * 0.5);
      return;
    case Face::dizzy:
      cairo_move_to(cr, x - 2, y);
      cairo_curve_to(cr, x - 1, y + 1.5, x + 0.5, y - 1.5, x + 1.5, y + 0.5);
      break;
    case Face::squeezed:
      // A white bar of clenched teeth.
      cairo_rectangle(cr, x - 2.2, y - 1, 3.6, 2);
      fillAndOutline(cr, style::white, ow * 0.5);
      return;
    case Face::grim:
      cairo_move_to(cr, x - 2, y + 0.3);
      cairo_line_to(cr, x + 1, y);
      break;
    case Face::calm:
      cairo_move_to(cr, x - 2, y + 0.6);
      cairo_curve_to(cr, x - 1, y - 0.4, x + 0.5, y - 0.4, x + 1.2, y + 0.2);
      break;
  }
  // Only the dizzy, grim and calm line mouths reach this stroke.
  setColour(cr, style::outline);
  cairo_set_line_width(cr, ow * 0.6);
  cairo_stroke(cr);
}

// ---- the official -------------------------------------------------------------------------

void officialTorso(cairo_t* cr, const Walker& w, const Ink& ink) {
  // Traces the silhouette from the rear of the hips at x = back, up the back, over the shoulder
  // and down the chest, bulging forward to x = -belly before closing at the front of the hips.
  double t = w.body.torso;
  double back = w.body.hipDepth * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, back, 2);
  cairo_curve_to(cr, back + 1, -t * 0.5, back + 1, -t + 3, back - 2, -t - 1);
  cairo_curve_to(cr, 1, -t - 3, -4, -t - 2, -6, -t + 2);
  // Chest, then the proud paunch that leads the way.
  cairo_curve_to(cr, -7, -t * 0.7, -w.body.belly, -t * 0.45, -w.body.belly, -t * 0.22);
  cairo_curve_to(cr, -w.body.belly, -4, -8, 0.5, -5, 2);
  cairo_close_path(cr);
  fillAndOutline(cr, w.coat, ink.outline);
  // At mini scale the coat outline alone must read as the body, so the lapel details are skipped.
  if (ink.mini) return;
  // Shirt front and tie show at the lapel.
  cairo_new_path(cr);
  // The shirt wedge is painted before the tie so the tie lies over it.
  cairo_move_to(cr, -6.5, -t + 1.0);
  cairo_line_to(cr, 0.0, -t - 1.0);
  cairo_curve_to(cr, -2.5, -t * 0.8, -5.5, -t * 0.62, -8.5, -t * 0.5);
  cairo_curve_to(cr, -8.2, -t * 0.7, -7.2, -t * 0.85, -6.5, -t + 1.0);
  cairo_close_path(cr);
  fillAndOutline(cr, shirt, ink.outline * 0.5);
  cairo_new_path(cr);
  cairo_move_to(cr, -3.8, -t + 0.0);
  cairo_curve_to(cr, -4.8, -t * 0.78, -7.5, -t * 0.58, -9.6, -t * 0.36);
  cairo_line_to(cr, -6.6, -t * 0.42);
  cairo_curve_to(cr, -4.8, -t * 0.6, -2.8, -t * 0.78, -1.6, -t + 0.2);
  cairo_close_path(cr);
  fillAndOutline(cr, tieRed, ink.outline * 0.5);
  // Lapel line, buttons and the pocket square of a man of rank.
  strokeLine(cr, -2.5, -t - 0.5, -7.5, -t * 0.5, scaled(w.coat, 0.65), 0.9);
  fillDisc(cr, -9.6, -t * 0.3, 0.8, scaled(w.coat, 0.5));
  fillDisc(cr, -9.8, -t * 0.12, 0.8, scaled(w.coat, 0.5));
  strokeLine(cr, back - 3, -4.5, -8.5, -2.5, scaled(w.coat, 0.7), 0.8);
  // Shade on the lower back.
  cairo_new_path(cr);
  openEllipsePath(cr, back - 1.5, -t * 0.35, 2.2, t * 0.35);
  // Translucent black deepens the back of the coat without hiding its colour.
  cairo_set_source_rgba(cr, 0, 0, 0, style::shadowAlpha);
  cairo_fill(cr);
  highlight(cr, -3, -t + 4, 2.2, 3);
}

void officialHead(cairo_t* cr, const Pose& pose, const Ink& ink) {
  double ow = ink.outline;
  // Fringe of hair round the back, all that is left.
  cairo_new_path(cr);
  // The hair fringe is drawn before the skull, so the skull covers all of it except what sticks
  // out at the back.
  openEllipsePath(cr, 5.0, -7.8, 3.3, 3.9);
  fillAndOutline(cr, thinHair, ow);
  cairo_new_path(cr);
  openEllipsePath(cr, -0.5, -10.5, 8.4, 10);
  fillAndOutline(cr, style::skin, ow);
  // At mini scale a dark patch at the spectacles replaces all the facial features.
  if (ink.mini) {
    cairo_new_path(cr);
    openEllipsePath(cr, -4.5, -10, 3.2, 2.4);
    fillOnly(cr, style::outline);
    return;
  }
  cairo_new_path(cr);
  openEllipsePath(cr, 5.4, -7.5, 2.2, 3.0);
  fillOnly(cr, thinHair);
  // The comb-over: three brave strands laid across the dome.
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    double y = -16.2 - i * 1.5;
    cairo_move_to(cr, 6.2 - i, y + 3);
    cairo_curve_to(cr, 3.5, y - 2.5, -2, y - 2.5 + i * 0.3, -5.5 + i, y - 0.2 + i * 0.3);
    setColour(cr, hair);
    cairo_set_line_width(cr, 0.95);
    cairo_stroke(cr);
  }
  highlight(cr, -4.0, -16.5, 2.6, 1.6);
  // Ear, double chin, nose, moustache.
  cairo_new_path(cr);
  openEllipsePath(cr, 3.0, -9.2, 1.8, 2.6);
  fillAndOutline(cr, nose, ow * 0.6);
  cairo_new_path(cr);
  // The arc from 0.3 to 0.95 pi sweeps below its centre because y grows downward, giving the curve
  // under the jaw.
  cairo_arc(cr, -3.2, -1.4, 3.2, 0.3, pi * 0.95);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, ow * 0.5);
  cairo_stroke(cr);
  // With the plunger on the face the moustache and mouth are skipped; nose and spectacles are
  // still painted.
  if (pose.plunger != Plunger::face) {
    cairo_new_path(cr);
    openEllipsePath(cr, -6.8, -4.9, 3.0, 1.3);
    fillOnly(cr, hair);
    drawMouth(cr, -5.0, -2.6, pose.face, ow);
  }
  cairo_new_path(cr);
  openEllipsePath(cr, -9.0, -8.0, 2.8, 2.4);
  fillAndOutline(cr, nose, ow * 0.7);
  highlight(cr, -9.7, -8.8, 1.0, 0.8);
  // Round spectacles; a shocked official's eyes fill them to the rim.
  double lensX = -4.6, lensY = -11.2;
  // Moves the lens and the eye inside it down together.
  if (pose.face == Face::dizzy) lensY += 1.2;  // knocked askew
  cairo_new_path(cr);
  // The lens is filled first, the eye painted over it, and the rim stroked again afterwards so the
  // rim stays on top of the eye. A pop-eyed white of 2.72 nearly fills the 3.0 lens.
  cairo_arc(cr, lensX, lensY, 3.0, 0, 2 * pi);
  fillOnly(cr, glassLens);
  drawEye(cr, lensX - 0.2, lensY + 0.2, 1.6, pose.face, ow);
  cairo_new_path(cr);
  cairo_arc(cr, lensX, lensY, 3.0, 0, 2 * pi);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The temple arm runs from the lens rim back to the ear.
  strokeLine(cr, lensX + 3.0, lensY - 0.3, 2.2, -10.5, style::outline, 0.8);
  // Self-important eyebrow.
  strokeLine(cr, lensX - 2.6, lensY - 4.4, lensX + 2.0, lensY - 4.0, hair, 1.1);
}

void officialHeadBack(cairo_t* cr, const Ink& ink) {
  cairo_new_path(cr);
  // Both ears go first so the head covers their inner halves.
  openEllipsePath(cr, -7.5, -10, 1.8, 2.6);
  openEllipsePath(cr, 7.5, -10, 1.8, 2.6);
  fillAndOutline(cr, nose, ink.outline * 0.6);
  cairo_new_path(cr);
  openEllipsePath(cr, 0, -11.5, 7.5, 10.5);
  fillAndOutline(cr, style::skin, ink.outline);
  cairo_new_path(cr);
  // A band of fringe across the lower back of the head, with the strands laid over the top
  // afterwards.
  cairo_move_to(cr, -7.2, -9);
  cairo_curve_to(cr, -6, -2, 6, -2, 7.2, -9);
  cairo_curve_to(cr, 4, -5.5, -4, -5.5, -7.2, -9);
  fillOnly(cr, hair);
  for (int i = 0; i < 3; ++i)
    strokeLine(cr, -5 + i * 2.5, -17 + i, 4 - i * 1.5, -19.5 + i * 0.8, hair, 1.0);
  highlight(cr, -3, -17, 2.5, 1.6);
}

void briefcase(cairo_t* cr, const Ink& ink) {
  cairo_new_path(cr);
  // The handle is an open stroke standing above the case, whose top edge is y = 2.5.
  cairo_move_to(cr, -2.5, 2.5);
  cairo_line_to(cr, -2.5, 0.5);
  cairo_line_to(cr, 2.5, 0.5);
  cairo_line_to(cr, 2.5, 2.5);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The case hangs below the hand, 14 wide and 9 tall, centred on x = 0.
  cairo_rectangle(cr, -7, 2.5, 14, 9);
  fillAndOutline(cr, leather, ink.outline);
  if (ink.mini) return;
  strokeLine(cr, -6, 5.5, 6, 5.5, scaled(leather, 0.65), 0.8);
  cairo_new_path(cr);
  cairo_rectangle(cr, -1.2, 4.8, 2.4, 1.8);
  fillOnly(cr, badgeGold);
  cairo_new_path(cr);
  cairo_rectangle(cr, -6, 3.3, 4, 1.4);
  cairo_set_source_rgba(cr, 1, 1, 1, style::highlightAlpha);
  cairo_fill(cr);
}

// ---- the two policemen --------------------------------------------------------------------

void uniformTorso(cairo_t* cr, const Walker& w, const Ink& ink) {
  double t = w.body.torso;
  // Unlike the official's belly, the uniform profile is set by half the chest depth and half the
  // hip depth.
  double chest = w.body.chestDepth * 0.5, hips = w.body.hipDepth * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, hips, 3);
  cairo_curve_to(cr, hips + 1, -t * 0.5, chest + 1, -t + 4, chest - 2, -t - 1);
  cairo_curve_to(cr, chest * 0.3, -t - 3, -chest * 0.5, -t - 3, -chest + 1, -t + 1);
  cairo_curve_to(cr, -chest - 1, -t * 0.6, -hips - 1, -t * 0.3, -hips, 3);
  cairo_close_path(cr);
  fillAndOutline(cr, w.coat, ink.outline);
  if (ink.mini) return;
  cairo_new_path(cr);
  cairo_rectangle(cr, -hips - 0.5, -2.2, 2 * hips + 1, 3.2);
  fillAndOutline(cr, beltBlack, ink.outline * 0.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, -hips + 1.5, -1.7, 2.2, 2.2);
  // The buckle is gold for policeA and the stripe colour for the other.
  fillOnly(cr, w.who == Who::policeA ? badgeGold : armourStripe);
  // Reached only for the policemen through drawTorsoSide, so the else branch draws policeB's
  // armour.
  if (w.who == Who::policeA) {
    // Breast pocket and shoulder strap.
    cairo_new_path(cr);
    cairo_rectangle(cr, -chest + 1.5, -t * 0.72, 4.5, 4);
    fillAndOutline(cr, scaled(w.coat, 0.85), ink.outline * 0.45);
    strokeLine(cr, chest - 3, -t - 0.5, -chest * 0.3, -t - 0.8, scaled(w.coat, 0.6), 1.6);
    fillDisc(cr, -chest * 0.3, -t * 0.4, 0.7, badgeGold);
    fillDisc(cr, -chest * 0.45, -t * 0.2, 0.7, badgeGold);
  } else {
    // Armour plates: chest plate, padded belly and a reflective stripe.
    cairo_new_path(cr);
    cairo_move_to(cr, -chest + 0.5, -t + 2);
    cairo_curve_to(cr, -chest - 1, -t * 0.6, -chest, -t * 0.4, -chest + 1.5, -t * 0.35);
    cairo_line_to(cr, chest - 1.5, -t * 0.35);
    cairo_line_to(cr, chest - 1.5, -t + 2);
    cairo_close_path(cr);
    // A lighter shade of the coat marks the chest plate.
    fillAndOutline(cr, scaled(w.coat, 1.25), ink.outline * 0.5);
    strokeLine(cr, -chest + 0.8, -t * 0.5, chest - 2, -t * 0.5, armourStripe, 1.4);
    strokeLine(cr, -hips, -t * 0.2, hips, -t * 0.2, scaled(w.coat, 0.7), 0.9);
  }
  highlight(cr, -chest * 0.4, -t + 4, 2.5, 3);
}

void uniformTorsoBack(cairo_t* cr, const Walker& w, const Ink& ink) {
  // All three walkers use this back torso; the switch adds each one's own back details after the
  // shared silhouette.
  double t = w.body.torso, half = w.body.backWidth * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, -half + 2, 3);
  cairo_curve_to(cr, -half, -t * 0.5, -half - 1, -t + 2, -half + 3, -t - 1);
  cairo_line_to(cr, half - 3, -t - 1);
  cairo_curve_to(cr, half + 1, -t + 2, half, -t * 0.5, half - 2, 3);
  cairo_close_path(cr);
  fillAndOutline(cr, w.coat, ink.outline);
  if (ink.mini) return;
  switch (w.who) {
    case Who::official:
      // For the official, a centre seam and a waist line on the coat.
      strokeLine(cr, 0, -t + 3, 0, 3, scaled(w.coat, 0.7), 0.8);
      strokeLine(cr, -half + 2, -1, half - 2, -1, scaled(w.coat, 0.7), 0.8);
      break;
    case Who::policeA:
      cairo_new_path(cr);
      cairo_rectangle(cr, -half + 1.5, -2.5, 2 * half - 3, 3);
      fillAndOutline(cr, beltBlack, ink.outline * 0.5);
      cairo_new_path(cr);
      cairo_rectangle(cr, -5, -t * 0.72, 10, 3.2);
      fillOnly(cr, badgeGold);
      break;
    case Who::policeB:
      cairo_new_path(cr);
      cairo_rectangle(cr, -half + 1.5, -2.5, 2 * half - 3, 3);
      fillAndOutline(cr, beltBlack, ink.outline * 0.5);
      strokeLine(cr, -half + 2.5, -t * 0.55, half - 2.5, -t * 0.55, armourStripe, 1.8);
      break;
  }
  highlight(cr, -half * 0.4, -t + 4, 2.5, 3);
}

void policeAHead(cairo_t* cr, const Pose& pose, const Ink& ink) {
  double ow = ink.outline;
  cairo_new_path(cr);
  // The cap is painted after the face, so it covers the top of the skull.
  openEllipsePath(cr, 0, -7.8, 6.6, 7.8);
  fillAndOutline(cr, style::skin, ow);
  if (!ink.mini) {
    // Short hair under the cap at the back.
    cairo_new_path(cr);
    openEllipsePath(cr, 4.2, -9, 2.5, 3);
    fillOnly(cr, hair);
    cairo_new_path(cr);
    openEllipsePath(cr, 2.6, -7, 1.6, 2.3);
    fillAndOutline(cr, nose, ow * 0.55);
    // Eye, brow, mouth and front of the nose are drawn only without a plunger on the face; the ear
    // and hair are drawn either way.
    if (pose.plunger != Plunger::face) {
      cairo_new_path(cr);
      openEllipsePath(cr, -6.6, -6.8, 2.1, 2.0);
      fillAndOutline(cr, nose, ow * 0.6);
      drawEye(cr, -3.4, -9.2, 1.6, pose.face, ow);
      strokeLine(cr, -5.5, -12.0, -1.6, -11.2, hair, 1.1);
      drawMouth(cr, -3.6, -3.2, pose.face, ow);
    }
  }
  // Peaked cap, the peak pointing ahead.
  cairo_new_path(cr);
  cairo_move_to(cr, -6.8, -11.5);
  cairo_curve_to(cr, -7.5, -16, -4, -17.5, 0.5, -17.2);
  cairo_curve_to(cr, 5.5, -17, 7.5, -14.5, 6.8, -11.5);
  cairo_close_path(cr);
  fillAndOutline(cr, capGreen, ow);
  cairo_new_path(cr);
  // The peak points to the left, the way he faces.
  cairo_move_to(cr, -5.5, -12);
  cairo_line_to(cr, -12, -10.8);
  cairo_curve_to(cr, -11.5, -9.8, -8, -9.9, -5, -10.6);
  cairo_close_path(cr);
  fillAndOutline(cr, beltBlack, ow * 0.7);
  // Band, badge and highlight are too small for the mini figure.
  if (ink.mini) return;
  strokeLine(cr, -6.2, -12.2, 6.6, -12.2, beltBlack, 1.4);
  fillDisc(cr, -3.8, -14.6, 1.3, badgeGold);
  highlight(cr, -2.5, -15.5, 2.2, 0.9);
}

void policeAHeadBack(cairo_t* cr, const Ink& ink) {
  cairo_new_path(cr);
  // Ears first, then the hair-coloured skull over their inner halves, then the cap dome.
  openEllipsePath(cr, -6.3, -7, 1.6, 2.3);
  openEllipsePath(cr, 6.3, -7, 1.6, 2.3);
  fillAndOutline(cr, nose, ink.outline * 0.55);
  cairo_new_path(cr);
  openEllipsePath(cr, 0, -7.8, 6.4, 7.8);
  fillAndOutline(cr, hair, ink.outline);
  cairo_new_path(cr);
  cairo_move_to(cr, -7.2, -8.5);
  cairo_curve_to(cr, -8.5, -17.5, 8.5, -17.5, 7.2, -8.5);
  cairo_close_path(cr);
  fillAndOutline(cr, capGreen, ink.outline);
  strokeLine(cr, -7.0, -9.2, 7.0, -9.2, beltBlack, 1.6);
  highlight(cr, -2.5, -15, 2.2, 0.9);
}

void policeBHead(cairo_t* cr, const Pose& pose, const Ink& ink) {
  double ow = ink.outline;
  // Neck guard hanging from the back of the helmet.
  cairo_new_path(cr);
  // The neck guard is painted first so the head and helmet cover its front edge.
  cairo_move_to(cr, 2, -9);
  cairo_line_to(cr, 10.5, -11);
  cairo_line_to(cr, 11, -1);
  cairo_line_to(cr, 3, 0.5);
  cairo_close_path(cr);
  fillAndOutline(cr, scaled(style::riotBlue, 0.6), ow);
  cairo_new_path(cr);
  openEllipsePath(cr, -1.5, -8, 6.2, 7.5);
  fillAndOutline(cr, style::skin, ow);
  // Facial features are skipped at mini scale or when the plunger covers the face.
  if (!ink.mini && pose.plunger != Plunger::face) {
    drawEye(cr, -4.2, -9.5, 1.6, pose.face, ow);
    drawMouth(cr, -4.5, -3.6, pose.face, ow);
    cairo_new_path(cr);
    openEllipsePath(cr, -7.4, -7.2, 1.7, 1.8);
    fillAndOutline(cr, nose, ow * 0.6);
  }
  // The big round helmet; its visor sits over the face.
  cairo_new_path(cr);
  // The helmet covers the top of the head and is drawn after the face.
  cairo_move_to(cr, -9.5, -13.0);
  cairo_curve_to(cr, -11.5, -23.5, -3, -28, 2.5, -27.5);
  cairo_curve_to(cr, 9.5, -27, 12.5, -20, 11.5, -12);
  cairo_line_to(cr, 3, -11.5);
  cairo_close_path(cr);
  fillAndOutline(cr, style::riotBlue, ow);
  if (!ink.mini) {
    strokeLine(cr, -8.5, -18.5, 11.5, -18.0, armourStripe, 1.5);
    cairo_new_path(cr);
    openEllipsePath(cr, 6.2, -15, 2.3, 2.3);
    fillAndOutline(cr, scaled(style::riotBlue, 0.7), ow * 0.6);
    highlight(cr, -3.5, -23.5, 3.5, 1.8);
  }
  cairo_new_path(cr);
  // The visor comes last at half opacity, so eye, nose and mouth show through tinted.
  cairo_move_to(cr, -9.6, -13.5);
  cairo_curve_to(cr, -12.8, -10, -12, -4, -9.5, -1.0);
  cairo_line_to(cr, -3.0, -2.0);
  cairo_line_to(cr, -1.5, -13.5);
  cairo_close_path(cr);
  setColour(cr, visorTint, 0.5);
  // Keeps the path so the same shape can be outlined.
  cairo_fill_preserve(cr);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, ow * 0.8);
  cairo_stroke(cr);
  // A white glint on the visor's front edge.
  if (!ink.mini) strokeLine(cr, -10.2, -11, -9.6, -5, style::white, 1.0);
}

void policeBHeadBack(cairo_t* cr, const Ink& ink) {
  cairo_new_path(cr);
  // The neck guard block first, then the helmet over its top.
  cairo_rectangle(cr, -7, -10, 14, 8);
  fillAndOutline(cr, scaled(style::riotBlue, 0.6), ink.outline);
  cairo_new_path(cr);
  cairo_move_to(cr, -11, -10);
  cairo_curve_to(cr, -12.5, -22, -6, -27.5, 0, -27.5);
  cairo_curve_to(cr, 6, -27.5, 12.5, -22, 11, -10);
  cairo_close_path(cr);
  fillAndOutline(cr, style::riotBlue, ink.outline);
  strokeLine(cr, -11.2, -17.5, 11.2, -17.5, armourStripe, 1.5);
  highlight(cr, -4, -23, 3.5, 1.8);
}

Walker makeOfficial() {
  Walker w;
  w.who = Who::official;
  w.body = {2.5, 10.5, 10.5, 31, 2, 6.0, 4.6, 11, 10, 14, 14, 11.5, 18};
  // Coat and trousers both come from the official suit colour, with factors 1.2 and 0.72 that make
  // them differ.
  w.coat = scaled(style::officialSuit, 1.2);
  w.trousers = scaled(style::officialSuit, 0.72);
  w.shoes = {0.20, 0.13, 0.09};
  w.sleeve = w.coat;
  w.hands = style::skin;
  return w;
}

Walker makePoliceA() {
  Walker w;
  w.who = Who::policeA;
  w.body = {3, 13, 12, 32, 1.5, 6.8, 5.2, 11, 10.5, 15, 15, 0, 19};
  w.coat = style::policeGreen;
  w.trousers = scaled(style::policeGreen, 0.78);
  w.shoes = {0.10, 0.09, 0.08};
  w.sleeve = style::policeGreen;
  w.hands = style::skin;
  return w;
}

Walker makePoliceB() {
  Walker w;
  w.who = Who::policeB;
  w.body = {3, 12, 12, 24.5, 1, 7.5, 6.0, 10, 9.5, 19, 16, 0, 22};
  w.coat = style::riotBlue;
  w.trousers = scaled(style::riotBlue, 0.85);
  w.shoes = {0.08, 0.08, 0.09};
  w.sleeve = scaled(style::riotBlue, 1.1);
  // The hands are near-black rather than skin.
  w.hands = {0.14, 0.13, 0.13};
  return w;
}

}  // namespace

// Each Walker is built once, on the first call, and the returned references stay valid for the
// rest of the program. Any value other than official or policeA falls through to policeB.
const Walker& walkerLook(Who who) {
  static const Walker official = makeOfficial();
  static const Walker policeA = makePoliceA();
  static const Walker policeB = makePoliceB();
  switch (who) {
    case Who::official: return official;
    case Who::policeA: return policeA;
    case Who::policeB: break;
  }
  return policeB;
}

void drawTorsoSide(cairo_t* cr, const Walker& w, const Ink& ink) {
  // The official has his own torso shape; both policemen share the uniform one.
  if (w.who == Who::official)
    officialTorso(cr, w, ink);
  else
    uniformTorso(cr, w, ink);
}

void drawHeadSide(cairo_t* cr, const Walker& w, const Pose& pose, const Ink& ink) {
  switch (w.who) {
    case Who::official: officialHead(cr, pose, ink); break;
    case Who::policeA: policeAHead(cr, pose, ink); break;
    case Who::policeB: policeBHead(cr, pose, ink); break;
  }
}

void drawHandProp(cairo_t* cr, const Walker& w, const Ink& ink) {
  // Only the official carries something; for the others nothing is drawn.
  if (w.who == Who::official) briefcase(cr, ink);
}

// Every walker's back torso comes from the uniform painter, which handles the official in its own
// branch.
void drawTorsoBack(cairo_t* cr, const Walker& w, const Ink& ink) { uniformTorsoBack(cr, w, ink); }

void drawHeadBack(cairo_t* cr, const Walker& w, const Ink& ink) {
  switch (w.who) {
    case Who::official: officialHeadBack(cr, ink); break;
    case Who::policeA: policeAHeadBack(cr, ink); break;
    case Who::policeB: policeBHeadBack(cr, ink); break;
  }
}
