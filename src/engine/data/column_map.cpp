/*
 * Turns the header of a step table into column numbers. A text header is cut into cells by
 * ParseHeader, while other callers may hand in cells with their own numbers; both end in
 * ReadHeaderCell, which compares upper-cased names. A cell that holds the keyword marker goes to
 * ReadKeywords instead of the five main column names. START and STEP are kept in the map, whereas
 * CONTINUE and OPTION are handed to setters outside it.
 */
#include "engine/data/column_map.h"

#include "engine/model/step_table_names.h"

namespace vorrel {

using namespace step_table;

ColumnMap::ColumnMap()
    : startKeyword(Word(kStartKeywordId)),
      stepKeyword(Word(kStepId)),
      extraColumns{{UpperWord(kColorId), -1}, {UpperWord(kPositionId), -1}, {UpperWord(kShapeId), -1}} {}

int ColumnMap::ParseHeader(const QString& line) {
  columnCount = 0;
  // A run of commas and quotes is one delimiter: empty cells take no number.
  qsizetype position = 0;
  const qsizetype size = line.size();
  auto isDelimiter = [](QChar c) { return c == u',' || c == u'"'; };
  while (position < size) {
    while (position < size && isDelimiter(line[position])) ++position;
    if (position >= size) break;
    qsizetype end = position;
    while (end < size && !isDelimiter(line[end])) ++end;
    // Quotes and commas are both gone here, so Step,,"BoxText" gives Step column 0 and BoxText
    // column 1. A cell of blanks alone is not read but still takes a number.
    const QString token = line.mid(position, end - position).trimmed();
    if (!token.isEmpty()) ReadHeaderCell(token, columnCount);
    ++columnCount;
    position = end;
  }
  return IsValid() ? 1 : 0;
}

void ColumnMap::ReadHeaderCell(const QString& cell, int column) {
  const QString upper = cell.toUpper();
  if (upper.contains(UpperWord(kKeywordMarkerId))) {
    ReadKeywords(upper);
  } else {
    int* const targets[] = {&stepColumn, &boxTextColumn, &parentColumn, &optionsColumn, &attachmentsColumn};
    const int ids[] = {kStepId, kBoxTextId, kParentId, kOptionsId, kAttachmentsId};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      if (upper == UpperWord(ids[i])) {
        *targets[i] = column;
        break;
      }
    }
  }
  for (ColumnRef& extra : extraColumns)
    if (upper == extra.name) extra.column = column;
}

void ColumnMap::ReadKeywords(const QString& cell) {
  const QString upper = cell.toUpper();
  // Finds name=value and ends the value at the next semicolon or at the end of the cell:
  // ";START=go;" yields GO, upper-cased like the whole cell. A name at the very start of the cell
  // is not accepted.
  auto valueOf = [&upper](int nameId) -> QString {
    const qsizetype at = upper.indexOf(UpperWord(nameId));
    if (at <= 0) return {};
    const qsizetype equals = upper.indexOf(u'=', at);
    if (equals <= at) return {};
    const qsizetype end = upper.indexOf(u';', equals + 1);
    return upper.mid(equals + 1, end < 0 ? -1 : end - equals - 1).trimmed();
  };
  if (const QString value = valueOf(kContinueKeywordId); !value.isEmpty()) SetContinueKeyword(value);
  if (const QString value = valueOf(kStartKeywordId); !value.isEmpty()) startKeyword = value;
  if (const QString value = valueOf(kStepKeywordId); !value.isEmpty()) stepKeyword = value;
  if (const QString value = valueOf(kOptionKeywordId); !value.isEmpty()) SetOptionKeyword(value);
}

}  // namespace vorrel
