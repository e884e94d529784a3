#pragma once

// Enhanced metafiles drawn record by record: libemf2svg turns the records
// into an SVG drawing, which Qt's SVG renderer then draws on any painter.

#include <QByteArray>

namespace vorrel {

// The SVG drawing of the metafile's records; empty when the bytes are no
// enhanced metafile or libemf2svg refuses them.
QByteArray ConvertEnhancedMetafileToSvg(const QByteArray& metafile);

}  // namespace vorrel
