#pragma once

// Windows metafiles become enhanced metafiles: the metafile is played with
// libwmf, and what it draws is written record by record through EmfWriter.
// Bitmaps and regions inside a Windows metafile are not carried over.

#include "engine/platform/geometry.h"

#include <QByteArray>

namespace vorrel {

// The longest side, in device units, of the converted drawing, whose sides
// keep the extent's proportions; enough that rounding does not show.
inline constexpr int kConvertedMetafileSide = 2000;

// The Windows metafile's records (without a placeable header) as an
// enhanced metafile whose frame is extent (hundredths of a millimetre);
// empty when libwmf does not accept them.
QByteArray ConvertWindowsMetafile(const QByteArray& records, Size extent);

}  // namespace vorrel
