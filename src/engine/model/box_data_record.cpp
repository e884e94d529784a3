/*
 * Reads the text cells of one imported row and words the lines that report altered texts.
 * ParseParentMarks rewrites the parent in place, while GetOptionLabel searches the Options cell
 * and leaves it as it is. Keywords are compared in upper case, so the case used in the table does
 * not matter.
 */
#include "engine/model/box_data_record.h"

#include "engine/model/step_table_names.h"
#include "engine/platform/string_table.h"

namespace vorrel {

namespace {

constexpr int kAlteredImportTextId = 93795;

}  // namespace

QString FormatAlteredImportTexts(const QString& layerName, const std::vector<AlteredImportText>& texts) {
  QString out;
  for (const AlteredImportText& altered : texts) {
    if (!out.isEmpty()) out += QStringLiteral("\r\n");
    // All four values go in by one call, so a "%1" inside an imported text is not taken for a
    // placeholder.
    out += LoadResourceString(kAlteredImportTextId)
               .arg(layerName, QString::number(altered.row), altered.text, altered.boxText);
  }
  return out;
}

void BoxDataRecord::ParseParentMarks() {
  const qsizetype semicolon = parent.indexOf(u';');
  // Without a semicolon the cell is a plain step name: "LOOP1" sets no mark.
  if (semicolon < 0) return;
  // The whole cell is kept before the cut, since the mark words may stand behind the semicolon.
  const QString cell = parent.toUpper();
  parent = parent.left(semicolon);
  if (cell.contains(step_table::UpperWord(step_table::kCloseId))) closeMark = 1;
  if (cell.contains(step_table::UpperWord(step_table::kLoopId))) loopMark = 1;
  if (cell.contains(step_table::UpperWord(step_table::kUntilId))) untilMark = 1;
}

QString BoxDataRecord::GetOptionLabel(const QString& target) const {
  if (target.isEmpty()) return {};
  // The item is found by its whole target: a search for the text alone took
  // "STEP1" inside "STEP12" and gave that item's label.
  for (const QStringView item : QStringView(optionsCell).split(u';')) {
    const qsizetype close = item.indexOf(u')');
    if (close < 0 || item.mid(close + 1).trimmed().compare(target, Qt::CaseInsensitive) != 0) continue;
    const QStringView head = item.left(close + 1);
    // The last "(" before the first ")" opens the label: "a(b(c)STEP2" gives "(c)" for STEP2.
    const qsizetype open = head.lastIndexOf(u'(');
    if (open < 0) return {};
    const QString label = head.mid(open).toString();
    const QString upper = label.toUpper();
    if (upper.contains(step_table::ContinueKeyword().toUpper())) return label;
    if (upper.contains(step_table::OptionKeyword().toUpper())) return QStringLiteral("()");
    return label.trimmed();
  }
  return {};
}

}  // namespace vorrel
