#pragma once

// A layer exported as pictures: one metafile of the whole layer or one per
// page, or raster images of the same, optionally with the page header and
// footer around them. Raster pages are drawn straight into images; no
// temporary metafile is made on the way.

#include <QImage>
#include <QString>
#include <QStringList>

namespace vorrel {

class PageLayout;
class ViewController;

// The layer is drawn this far beyond its objects in whole-layer exports.
inline constexpr int kLayerExportMargin = 15;

// "<base>_page<n><ext>" for n from 1 to count, base being the path before
// its last "." and ext the rest; a path without a "." is the base, with no
// extension.
QStringList MakePageFileNames(const QString& path, int count);

// Renders the current layer into metafile files: the whole layer into the
// path, or with perPage one file per page of its page grid, numbered across
// first. While mode is 1 pictures are drawn through bitmaps. Always 0.
int ExportPageImages(ViewController& controller, const QString& path, int perPage, int mode);

// The layer, or each of its pages, as a raster image named after the path
// and saved in the format its extension names. Always 0.
int ExportPagesAsImages(ViewController& controller, const QString& path, int perPage);

// The page image with the layout's header band above and its footer band
// below: as wide as the page body, the picture directly under the header.
QImage ComposePageWithHeaderFooter(const QImage& picture, const PageLayout& layout);

// Converts a picture file (enhanced metafile, the program's metafile
// drawing, or an image) into the format the destination's extension names,
// then deletes the source. Failures are not reported; a failed save leaves
// no destination file.
void SaveImageFile(const QString& destination, const QString& source);
// Likewise, with the diagram's page header and footer around the picture.
void SaveImageWithHeaderFooter(ViewController& controller, const QString& destination, const QString& source);

// Writes the image in the format the path's extension names (GIF, PNG,
// JPEG, BMP, TIFF); false when it cannot, with no file left behind.
bool SaveImageByExtension(const QImage& image, const QString& path);

}  // namespace vorrel
