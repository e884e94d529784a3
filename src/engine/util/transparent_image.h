#pragma once

// Images drawn with one colour left out, so that what lies beneath shows
// through: pure green marks the transparent pixels of the program's pictures.

class QImage;

namespace vorrel {

class CDC;

// Draws the top-left width x height pixels of the image at (x, y), leaving
// every pixel of pure green (RGB 0, 255, 0) transparent; all other colours,
// white included, are drawn as they are.
void DrawImageTransparent(CDC& dc, const QImage& image, int width, int height, int x, int y);

// The part of the image that DrawImageTransparent draws, with its pure green
// pixels made transparent.
QImage MaskTransparentGreen(const QImage& image, int width, int height);

}  // namespace vorrel
