#pragma once

// The block of grid cells a query file stores for each of the wizard's two
// grids: the number of rows and columns, then one style object a cell in
// row order, in the object format of the archives the grids were first
// written with (a class introduced by name the first time, later by its
// index, null objects for cells without a style). A style keeps every
// attribute it was read with, those the grids never show included, so a
// block read and written again is unchanged.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

namespace vorrel {

// The control id of the combo cell both grids use.
inline constexpr qint32 kGridComboControlId = 52517;

// The attribute bits of a cell style the grids read and write.
inline constexpr quint32 kStyleControlBit = 1u << 3;
inline constexpr quint32 kStyleBordersBit = 1u << 8;
inline constexpr quint32 kStyleFontBit = 1u << 9;
inline constexpr quint32 kStyleValueBit = 1u << 10;
inline constexpr quint32 kStyleChoicesBit = 1u << 11;
inline constexpr quint32 kStyleBaseStyleBit = 1u << 14;

// The largest block a grid writes or reads.
inline constexpr quint32 kMaxGridCellRows = 32767;
inline constexpr quint32 kMaxGridCellColumns = 32767;

// True for a block of that many rows and columns a grid may store.
bool WithinGridCellLimits(quint64 rows, quint64 columns);

struct GridCellFont {
  qint32 height = 0;
  qint32 weight = 0;
  quint8 italic = 0;
  quint8 underline = 0;
  quint8 pitchAndFamily = 0;
  QString faceName;
  quint32 attributes = 0;
  bool operator==(const GridCellFont&) const = default;
};

struct GridCellStyle {
  quint16 version = 3;
  quint32 mask = 0;
  // The scalar attributes by their bit, each stored in the size its bit
  // gives (switches in one byte, bit 13 in two, the others in four).
  std::array<quint32, 32> scalars = {};
  // Brush style, colour, hatch, pattern number and one more value.
  std::array<qint32, 5> interior = {};
  GridCellFont font;
  QString value;
  QString choices;
  // The four borders' pen texts; no value for a border without a pen.
  std::array<std::optional<QByteArray>, 4> borders;
  qint32 baseStyleNumber = 0;
  QByteArray baseStyleName;
  // Key and text pairs; no value for a null object.
  std::optional<QList<QPair<quint32, QByteArray>>> userAttributes;
  bool operator==(const GridCellStyle&) const = default;
};

struct GridCellBlock {
  quint32 rows = 0;
  quint32 columns = 0;
  // rows × columns cells, row by row; no value for a null object.
  QList<std::optional<GridCellStyle>> cells;
  bool operator==(const GridCellBlock&) const = default;
};

// The block's bytes; empty when the block is over the limits.
QByteArray WriteGridCellBlock(const GridCellBlock& block);
// Raises ArchiveError for bytes that are not such a block, a style or font
// of a later version, or counts over the limits or past the bytes given.
GridCellBlock ReadGridCellBlock(const QByteArray& bytes);

}  // namespace vorrel
