#pragma once

// A layer exported as pictures: one metafile of the whole layer or one per
// page, or raster images of the same, optionally with the page header and
// footer around them. Raster pages are drawn straight into images; no
// temporary metafile is made on the way.

#include "engine/platform/geometry.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class DiagramModel;
class PageLayout;
class ViewController;

// The layer is drawn this far beyond its objects in whole-layer exports.
inline constexpr int kLayerExportMargin = 15;

// The rectangles a layer export draws: the whole layer with the margin
// around it, or with perPage the pages of its page grid, across first.
std::vector<Rect> GetLayerExportRects(DiagramModel& model, int perPage);
// The rectangle of the controller's current layer drawn on white into an
// image of one pixel per unit, at most 16384 pixels on either side; a null
// image for an empty rectangle.
QImage RenderLayerRect(ViewController& controller, const Rect& rect);

// "<base>_page<n><ext>" for n from 1 to count, base being the path before
// its last "." and ext the rest; a path without a "." is the base, with no
// extension.
QStringList MakePageFileNames(const QString& path, int count);

// Renders the current layer into metafile files: the whole layer into the
// path, or with perPage one file per page of its page grid, numbered across
// first. While mode is 1 pictures are drawn through bitmaps. Each file is
// written whole or not at all. 0, or -1 when a file could not be written,
// with the reason in failure when given; written, when given, receives the
// paths of the files written, in page order, also when a later one failed.
int ExportPageImages(ViewController& controller, const QString& path, int perPage, int mode,
                     QString* failure = nullptr, QStringList* written = nullptr);

// The layer as a raster image named after the path and saved in the format
// its extension names, or each of its pages, with the page's header and
// footer where the layout has them. 0, or -1 as ExportPageImages, and the
// files written likewise.
int ExportPagesAsImages(ViewController& controller, const QString& path, int perPage, QString* failure = nullptr,
                        QStringList* written = nullptr);

// The page image with the layout's header band above and its footer band
// below: as wide as the page body, the picture directly under the header.
QImage ComposePageWithHeaderFooter(const QImage& picture, PageLayout& layout);

// Converts a picture file (enhanced metafile, the program's metafile
// drawing, or an image) into the format the destination's extension names,
// then deletes the source. Failures are not reported; a failed save leaves
// no destination file.
void SaveImageFile(const QString& destination, const QString& source);
// Likewise, with the diagram's page header and footer around the picture.
void SaveImageWithHeaderFooter(ViewController& controller, const QString& destination, const QString& source);

// Writes the image in the format the path's extension names (GIF, PNG,
// JPEG, BMP, TIFF), whole or not at all; false when it cannot, with the
// reason in failure when given, and whatever file was there kept.
bool SaveImageByExtension(const QImage& image, const QString& path, QString* failure = nullptr);

}  // namespace vorrel
