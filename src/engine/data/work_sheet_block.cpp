/*
 * Turns the work spreadsheet into one self-describing byte block and back. Writing gathers the
 * cells that hold text, then the charts, and fills in the leading size once the length is known.
 * Reading checks the mark, then takes the fields in exactly the order they were written, so both
 * functions and the version must change together. A failed read never hands out a half-filled
 * sheet.
 */
#include "engine/data/work_sheet_block.h"

#include "engine/platform/archive.h"

namespace vorrel {

namespace {
constexpr char kWorkSheetMark[] = {'V', 'R', 'W', 'S'};
constexpr qint32 kWorkSheetVersion = 1;
constexpr int kWorkSheetSizeField = 4;
// A cell is at least its row, column and two string counts.
constexpr qint64 kLeastCellBytes = 16;
constexpr qint64 kRangeBytes = 16;

void WriteRange(Archive& ar, const SheetRange& range) {
  ar.WriteInt32(range.firstRow);
  ar.WriteInt32(range.firstColumn);
  ar.WriteInt32(range.lastRow);
  ar.WriteInt32(range.lastColumn);
}

SheetRange ReadRange(Archive& ar) {
  SheetRange range;
  range.firstRow = ar.ReadInt32();
  range.firstColumn = ar.ReadInt32();
  range.lastRow = ar.ReadInt32();
  range.lastColumn = ar.ReadInt32();
  return range;
}

bool InSheet(int row, int column) {
  return row >= 1 && row <= Sheet::kMaxRows && column >= 1 && column <= Sheet::kMaxColumns;
}
}  // namespace

QByteArray WriteWorkSheetBlock(const WorkSheetContent& content) {
  const Sheet& sheet = content.sheet;
  struct StoredCell {
    int row;
    int column;
    QString text;
    QString format;
  };
  std::vector<StoredCell> cells;
  // Without a current worksheet the list stays empty. A cell that has a number format but no text
  // is not stored. The cells are gathered first because their count is written ahead of them.
  if (const Sheet::Worksheet* worksheet = sheet.GetCurrentWorksheet()) {
    for (const auto& [place, cell] : worksheet->cells)
      if (!cell.text.isEmpty()) cells.push_back({place.first, place.second, cell.text, cell.format});
  }
  if (cells.empty() && content.charts.empty()) return {};
  Archive ar;
  ar.WriteInt32(0);  // the size, known at the end
  ar.WriteRaw(kWorkSheetMark, sizeof kWorkSheetMark);
  ar.WriteInt32(kWorkSheetVersion);
  ar.WriteInt32(static_cast<qint32>(cells.size()));
  for (const StoredCell& cell : cells) {
    ar.WriteInt32(cell.row);
    ar.WriteInt32(cell.column);
    ar.WriteCountedString(cell.text);
    ar.WriteCountedString(cell.format);
  }
  ar.WriteInt32(static_cast<qint32>(content.charts.size()));
  for (const WorkSheetChart& chart : content.charts) {
    WriteRange(ar, chart.source);
    WriteRange(ar, chart.place);
  }
  QByteArray block = ar.Data();
  const qint32 size = static_cast<qint32>(block.size() - kWorkSheetSizeField);
  // Stores the size low byte first, over the zero written at the start. Two charts' worth of
  // nothing else aside, one chart without cells gives 52 bytes in all, so the field holds 48, as
  // 30 00 00 00 in hex.
  for (int i = 0; i < kWorkSheetSizeField; ++i) block[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  return block;
}

WorkSheetReadStatus ReadWorkSheetBlock(const QByteArray& block, WorkSheetContent& content) {
  content = WorkSheetContent();
  if (block.size() < kWorkSheetSizeField + qsizetype(sizeof kWorkSheetMark) ||
      block.mid(kWorkSheetSizeField, sizeof kWorkSheetMark) != QByteArray(kWorkSheetMark, sizeof kWorkSheetMark))
    return WorkSheetReadStatus::kForeign;
  // Everything is read into this local and moved to the caller's content only at the end, so each
  // early return leaves content as emptied above.
  WorkSheetContent read;
  read.sheet.AddSheet(QString());
  try {
    Archive ar(block);
    ar.Skip(kWorkSheetSizeField + qint64(sizeof kWorkSheetMark));
    if (ar.ReadInt32() != kWorkSheetVersion) return WorkSheetReadStatus::kDamaged;
    const qint32 cellCount = ar.ReadInt32();
    ar.CheckCount(cellCount, kLeastCellBytes);
    for (qint32 i = 0; i < cellCount; ++i) {
      const int row = ar.ReadInt32();
      const int column = ar.ReadInt32();
      const QString text = ar.ReadCountedString();
      const QString format = ar.ReadCountedString();
      // Places count from 1, so row 0 or column 0 makes the whole block damaged, as does a place
      // beyond the sheet's limits.
      if (!InSheet(row, column)) return WorkSheetReadStatus::kDamaged;
      read.sheet.SetCellText(row, column, text);
      read.sheet.SetCellFormat(row, column, format);
    }
    const qint32 chartCount = ar.ReadInt32();
    ar.CheckCount(chartCount, 2 * kRangeBytes);
    for (qint32 i = 0; i < chartCount; ++i) {
      WorkSheetChart chart;
      chart.source = ReadRange(ar);
      chart.place = ReadRange(ar);
      read.charts.push_back(chart);
    }
  } catch (const ArchiveError&) {
    return WorkSheetReadStatus::kDamaged;
  }
  content = std::move(read);
  return WorkSheetReadStatus::kRead;
}

}  // namespace vorrel
