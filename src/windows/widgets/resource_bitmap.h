#pragma once

// The program's bitmaps by resource id (drawn as SVG, embedded under
// BITMAPS/<id>).

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vorrel {

inline QString ResourceBitmapPath(int id) { return QStringLiteral(":/vorrel/BITMAPS/%1").arg(id); }
inline QPixmap ResourceBitmap(int id) { return QPixmap(ResourceBitmapPath(id)); }
inline QIcon ResourceBitmapIcon(int id) { return QIcon(ResourceBitmapPath(id)); }

}  // namespace vorrel
