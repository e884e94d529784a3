/*
 * Shows the boxes of a diagram model as a table with a header row, one row per visible box, one
 * column per data field and a total row at the foot. Rebuild lays the table out and writes the row
 * number into the box as its id, which ties the two together afterwards. An edit goes from the
 * cell text through CommitCell into the box's values, through the formulas back into the row's
 * texts, and last into the totals, which are summed from those texts. Adding or removing fields
 * fills a working copy of the field list and leaves the model's own list alone.
 */
#include "windows/data/data_field_grid.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/colorref.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/font.h"
#include "engine/platform/geometry.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/font_table.h"
#include "engine/util/formula_checker.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/search_state.h"
#include "engine/util/string_functions.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/dialogs/change_data_field_dlg.h"
#include "windows/dialogs/insert_data_field_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorrel {

namespace {

constexpr int kBoxTextHeading = 92600;
constexpr int kTotalText = 92614;
constexpr int kAskRemoveFields = 92615;
// Palette indexes for the colours the grid starts with; ApplyPreferences replaces them with the
// user's.
constexpr int kWhiteIndex = 47;
constexpr int kBlackIndex = 40;

// A header may wrap. The other formats keep a cell on one line, end it with an ellipsis when it is
// too long, and show an ampersand as it stands instead of underlining the next letter.
constexpr unsigned kHeaderFormat = kDtCenter | kDtWordBreak;
constexpr unsigned kLineFormat = kDtVCenter | kDtSingleLine | kDtNoPrefix | kDtEndEllipsis;
constexpr unsigned kNumberFormat = kDtCenter | kLineFormat;
constexpr unsigned kTextFormat = kDtLeft | kLineFormat;
constexpr unsigned kValueFormat = kDtRight | kLineFormat;

// The kinds an edit text of a date or a time is written in: the whole date
// (with its time when it has one) and the time with seconds.
constexpr int kEditDateKind = 13;
constexpr int kEditDateTimeKind = 17;
constexpr int kEditTimeKind = 20;

// A box text on one line: trailing white space gone, each line break a blank.
QString OneLineText(const QString& text) {
  QString line = text;
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  // The two characters are replaced one by one, so a break stored as \r\n becomes two blanks.
  line.replace(u'\n', u' ');
  line.replace(u'\r', u' ');
  return line;
}

}  // namespace

DataFieldGrid::DataFieldGrid(DataViewBase* view, QWidget* parent)
    : GridCtrl(parent),
      m_background(ToQColor(GetPaletteColor(kWhiteIndex))),
      m_textColour(ToQColor(GetPaletteColor(kBlackIndex))),
      m_view(view) {
  InitDefaultLogFont(m_fontDescription);
  SetDefaultCellColours(m_background, m_textColour);
}

DataFieldGrid::~DataFieldGrid() { DetachMessages(); }

// Null while there is no controller. Rebuild checks this once for SetDimensions, FillHeaderRow and
// FillRows, which use the model unchecked and so must not be called without it.
DiagramModel* DataFieldGrid::GetModel() const { return m_controller ? m_controller->GetModel() : nullptr; }

vorrel::Box* DataFieldGrid::GetBoxOfRow(int row) const {
  const int index = GetBoxIndexOfRow(row);
  DiagramModel* model = GetModel();
  return index >= 0 && model ? model->GetBoxList()->GetAt(index) : nullptr;
}

// Box rows run from 1 to m_boxCount. The header, the total row, a missing model and a row whose
// box can't be found give -1.
int DataFieldGrid::GetBoxIndexOfRow(int row) const {
  DiagramModel* model = GetModel();
  if (!model || row < 1 || row > m_boxCount) return -1;
  BoxList* boxes = model->GetBoxList();
  // The rebuild noted where each row's box stood; a box list changed since
  // is searched for the visible box that carries the row as its id.
  if (row <= static_cast<int>(m_rowBoxIndexes.size())) {
    const int index = m_rowBoxIndexes[static_cast<std::size_t>(row - 1)];
    // The noted index counts only while the box there is visible and still has this row as its id.
    // After a change to the list the same index may lead to another box.
    if (vorrel::Box* box = boxes->GetAt(index); box && box->IsVisible() && box->GetId() == row) return index;
  }
  const std::vector<vorrel::Box*> all = boxes->GetBoxes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->IsVisible() && all[i]->GetId() == row) return static_cast<int>(i);
  }
  return -1;
}

// Fills the parent below the offset: in a parent 200 high, an offset of 30 gives a grid at y 30
// with a height of 170.
void DataFieldGrid::FitToParent(int topOffset) {
  if (QWidget* parent = parentWidget()) setGeometry(parent->rect().adjusted(0, topOffset, 0, 0));
}

void DataFieldGrid::ApplyPreferences() {
  const GridAppearance& appearance = GetPreferences().grid;
  const QColor background = ToQColor(GetPaletteColor(appearance.backgroundColor));
  const QColor text = ToQColor(GetPaletteColor(appearance.fontColor));
  // Colours and font are compared with those last applied, so unchanged preferences cost no more
  // than the repaint at the end.
  if (background != m_background || text != m_textColour) {
    m_background = background;
    m_textColour = text;
    SetDefaultCellColours(m_background, m_textColour);
  }
  if (LogFontsDiffer(appearance.font, m_fontDescription)) {
    m_fontDescription = appearance.font;
    setFont(Font::FromLogFont(m_fontDescription).toQFont());
  }
  viewport()->update();
}

// With wParam 1 the grid ends editing, saves its column widths into the fields and keeps its
// contents. Other values empty it and fill it again from the model. True means a filled table;
// false comes back for wParam 1, without a model, or when the size could not be set.
bool DataFieldGrid::Rebuild(int wParam) {
  if (wParam == 1) {
    EndEditing();
    StoreColumnWidths();
    return false;
  }
  EndEditing();
  DeleteAllItems();
  m_rowBoxIndexes.clear();
  m_boxCount = 0;
  m_currentRow = 1;
  m_currentColumn = 1;
  if (!GetModel()) return false;
  m_formats = NumberFormatList();
  BeginBulkUpdate();
  const bool sized = SetDimensions();
  if (sized) {
    FillHeaderRow();
    FillRows();
    // The sums are parsed out of the cell texts, so the rows have to be filled before this.
    RefreshTotals();
  }
  // Runs for a failed sizing as well, to close the bulk update begun above; the early return must
  // stay below it.
  EndBulkUpdate();
  if (!sized) return false;
  ApplyPreferences();
  return true;
}

bool DataFieldGrid::SetDimensions() {
  DiagramModel* model = GetModel();
  m_boxCount = model->GetBoxList()->CountVisible();
  const int fields = model->GetDataFields().GetFieldCount();
  // One row for the header and, if there are boxes, one for the totals: 3 visible boxes give 5
  // rows, none gives 1.
  const int rows = m_boxCount + 1 + (m_boxCount > 0 ? 1 : 0);
  if (!SetGridSize(rows, fields + kFirstDataColumn)) {
    // With a count of 0, GetBoxIndexOfRow answers -1 and RefreshTotal returns at once, so later
    // calls don't reach for rows that were not made.
    m_boxCount = 0;
    return false;
  }
  SetFixedRowCount(1);
  SetFixedColumnCount(1);
  SetColumnWidth(0, kNumberColumnWidth);
  return true;
}

void DataFieldGrid::FillHeaderRow() {
  SetItem(0, 0, QString(), kHeaderFormat);
  SetItem(0, 1, LoadResourceString(kBoxTextHeading), kHeaderFormat);
  int column = kFirstDataColumn;
  for (const DataField* f = GetModel()->GetDataFields().GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
    SetItem(0, column, f->GetName(), kHeaderFormat);
    SetColumnWidth(column, f->GetColumnWidth());
    ++column;
  }
}

// A box may hold fewer values than there are fields; for the rest the text and number of the
// field's definition are shown. When the box has the value, the call also writes the field's
// current name into it. A kind 0 field shows its text if it has one, and in the other cases the
// number is formatted.
QString DataFieldGrid::ValueText(vorrel::Box& box, int field) const {
  const DataField* definition = GetModel()->GetDataFields().GetField(field);
  DataValueList& values = box.GetDataValues();
  QString text;
  double number = 0;
  if (field < values.GetCount()) {
    DataValue& value = values.GetAt(field);
    if (definition) value.SetFieldName(definition->GetName());
    text = value.GetText();
    number = value.GetNumber();
  } else if (definition) {
    text = definition->GetTextValue();
    number = definition->GetValue();
  } else {
    return QString();
  }
  const int kind = definition ? definition->GetFormatKind() : -1;
  if (kind == 0 && !text.isEmpty()) return RemoveLineBreaks(text);
  return m_formats.FormatValue(kind, number, QString());
}

void DataFieldGrid::FillRows() {
  DiagramModel* model = GetModel();
  const DataFieldList& fields = model->GetDataFields();
  const int fieldCount = fields.GetFieldCount();
  const bool readOnlyView = IsViewerBuild() || (m_view && m_view->IsReadOnly());
  // Whether a cell can be edited depends on its field and the view, not on the box, so it is
  // worked out once per field and reused for the rows below.
  std::vector<unsigned> states;
  for (const DataField* f = fields.GetFirstField(); f; f = DataFieldList::GetNextField(f))
    states.push_back(f->HasFormula() || readOnlyView ? kStateReadOnly : 0);
  const std::vector<vorrel::Box*> boxes = model->GetBoxList()->GetBoxes();
  int row = 1;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    vorrel::Box* box = boxes[i];
    if (!box->IsVisible()) continue;
    // Hidden boxes are skipped and keep whatever id they had before. That is why lookups by id
    // also ask whether the box is visible.
    box->SetId(row);
    // Entry row - 1 holds the box's place in the full list: with boxes visible, hidden, visible,
    // rows 1 and 2 get the indexes 0 and 2.
    m_rowBoxIndexes.push_back(static_cast<int>(i));
    // A negative box number means the box has none to show, and the row number stands in.
    SetItem(row, 0, QString::number(box->GetNumber() >= 0 ? box->GetNumber() : row), kNumberFormat);
    SetItem(row, 1, OneLineText(box->GetText()), kTextFormat);
    SetItemState(row, 1, kStateReadOnly);
    for (int f = 0; f < fieldCount; ++f) {
      SetItem(row, ColumnOfFieldIndex(f), ValueText(*box, f), kValueFormat);
      SetItemState(row, ColumnOfFieldIndex(f), states[static_cast<std::size_t>(f)]);
    }
    ++row;
  }
  // Without visible boxes SetDimensions made no total row, so there is nothing to write to.
  if (row == 1) return;
  SetItem(row, 0, LoadResourceString(kTotalText), kNumberFormat);
  SetItem(row, 1, QString(), kTextFormat);
  SetItemState(row, 1, kStateReadOnly);
  for (int f = 0; f < fieldCount; ++f) {
    // Left blank here; RefreshTotals fills in the sums once the rows stand.
    SetItem(row, ColumnOfFieldIndex(f), QString(), kValueFormat);
    SetItemState(row, ColumnOfFieldIndex(f), kStateReadOnly);
  }
}

void DataFieldGrid::StoreColumnWidths() {
  DiagramModel* model = GetModel();
  if (!model || GetColumnCount() == 0) return;
  int column = kFirstDataColumn;
  // Walks fields and columns side by side and stops at the shorter of the two, since the field
  // list may have grown or shrunk after the grid was laid out.
  for (DataField* f = model->GetDataFields().GetFirstField(); f && column < GetColumnCount();
       f = DataFieldList::GetNextField(f))
    f->SetColumnWidth(GetColumnWidth(column++));
}

void DataFieldGrid::SetCurrentCell(int row, int column) {
  m_currentRow = row;
  m_currentColumn = column;
}

void DataFieldGrid::SetCellText(int row, int column, const QString& text) {
  // A negative row or column stands for that of the current cell.
  SetItemText(row < 0 ? m_currentRow : row, column < 0 ? m_currentColumn : column, text);
}

// Null for the number and box-text columns, which have no field. GetColumnKind turns that into -1,
// and GetColumnFormula into an empty formula.
DataField* DataFieldGrid::FieldOfColumn(int column) const {
  DiagramModel* model = GetModel();
  return model && column >= kFirstDataColumn ? model->GetDataFields().GetField(FieldIndexOfColumn(column)) : nullptr;
}

int DataFieldGrid::GetColumnKind(int column) const {
  const DataField* field = FieldOfColumn(column);
  return field ? field->GetFormatKind() : -1;
}

bool DataFieldGrid::GetColumnFormula(int column, QString& formula) const {
  const DataField* field = FieldOfColumn(column);
  formula = field ? field->GetFormula() : QString();
  return !formula.isEmpty();
}

// Reads the number back out of the shown text, not out of the box. The cell text must therefore be
// up to date before a caller uses the result, as CommitCell and RefreshTotal do.
double DataFieldGrid::GetCellValue(int row, int column) const {
  return m_formats.ParseValue(GetColumnKind(column), GetItemText(row, column));
}

// Column 2 in row 3 gives "B3", from character 64 + 2. While a formula is being picked, the
// columns before the first data column give an empty reference.
QString DataFieldGrid::GetCellReference(int row, int column) const {
  if (IsFormulaPicking() && column < kFirstDataColumn) return QString();
  // The letters of the formula language: the first data column is B.
  return QChar(64 + column) + QString::number(row);
}

// The text to edit can differ from the shown one: a calculated field gives its formula, a date or
// time a full form in a fixed kind, and another number six decimals at most without the grouping
// or rounding of its format. The box-text and number columns give what they show.
QString DataFieldGrid::GetCellEditText(int row, int column) const {
  const DataField* field = FieldOfColumn(column);
  if (!field) return column < kFirstDataColumn ? GetItemText(row, column) : QString();
  if (field->HasFormula()) return field->GetFormula();
  const vorrel::Box* box = GetBoxOfRow(row);
  const int index = FieldIndexOfColumn(column);
  // A value the box does not hold is edited from an empty text, although the cell shows the
  // definition's value.
  if (!box || index >= box->GetDataValues().GetCount()) return QString();
  const DataValue& value = box->GetDataValues().GetAt(index);
  const int kind = field->GetFormatKind();
  const double number = value.GetNumber();
  if (kind == 0 && !value.GetText().isEmpty()) return value.GetText();
  if (kind >= NumberFormatList::kFirstDateKind && kind < NumberFormatList::kFirstTimeKind) {
    // The fraction of a date's number is its time of day, so 45000.5 is written with the time and
    // 45000 without it.
    const bool withTime = number != std::floor(number);
    return m_formats.FormatValue(withTime ? kEditDateTimeKind : kEditDateKind, number, QString());
  }
  if (kind >= NumberFormatList::kFirstTimeKind) return m_formats.FormatValue(kEditTimeKind, number, QString());
  QString text = QString::number(number, 'f', 6);
  while (text.endsWith(u'0')) text.chop(1);
  return text;
}

unsigned DataFieldGrid::GetCurrentCellState() const {
  // With just the header row there is no cell whose state could be asked.
  if (GetRowCount() <= 1) return 0;
  return GetItemState(m_currentRow, m_currentColumn);
}

// Stores the cell's shown text in the box, so the new text has to be in the cell before the call.
// A negative row or column means the current one. The formulas are computed after the number is
// set and before the row is formatted, and the totals come last because they add up the formatted
// texts.
void DataFieldGrid::CommitCell(int row, int column) {
  if (row < 0) row = m_currentRow;
  if (column < 0) column = m_currentColumn;
  const double value = GetCellValue(row, column);
  QString text;
  // In a kind 0 field a text that parses to 0 is kept when it contains a letter, with 0 as its
  // number. A plain "0" is stored as the number alone, and so is "12", since its value is not 0.
  if (GetColumnKind(column) == 0 && value == 0) {
    text = GetItemText(row, column);
    if (!ContainsLetter(text)) text.clear();
  }
  vorrel::Box* box = GetBoxOfRow(row);
  if (!box) return;
  const int index = FieldIndexOfColumn(column);
  DataValueList& values = box->GetDataValues();
  if (index >= 0 && index < values.GetCount()) {
    values.GetAt(index).SetNumber(value);
    values.GetAt(index).SetText(text);
    GetModel()->GetDataFields().ComputeFormulaValues(values);
  }
  ReformatRow(row);
  // Only the typed column and the calculated ones can have changed their
  // sums.
  RefreshTotal(column);
  int calculated = kFirstDataColumn;
  for (const DataField* f = GetModel()->GetDataFields().GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
    // The typed column was done just above and is left out here.
    if (f->HasFormula() && calculated != column) RefreshTotal(calculated);
    ++calculated;
  }
  viewport()->update();
}

// Writes the formatted numbers of a row over its texts, including the results of formulas. It goes
// by the values the box holds, so columns beyond them are left as they are.
void DataFieldGrid::ReformatRow(int row) {
  const vorrel::Box* box = GetBoxOfRow(row);
  if (!box) return;
  const DataValueList& values = box->GetDataValues();
  for (int i = 0; i < values.GetCount(); ++i) {
    const int column = ColumnOfFieldIndex(i);
    if (column >= GetColumnCount()) break;
    const DataField* field = FieldOfColumn(column);
    const int kind = field ? field->GetFormatKind() : -1;
    // A General field without formula keeps the text as typed.
    if (kind == 0 && !field->HasFormula()) continue;
    SetItemText(row, column, m_formats.FormatValue(kind, values.GetAt(i).GetNumber(), QString()));
  }
  viewport()->update();
}

// Recomputes and rewrites the box rows; the total row is the business of RefreshTotals.
void DataFieldGrid::RecalculateAll() {
  DiagramModel* model = GetModel();
  if (!model) return;
  for (int row = 1; row <= m_boxCount; ++row) {
    vorrel::Box* box = GetBoxOfRow(row);
    if (!box) continue;
    model->GetDataFields().ComputeFormulaValues(box->GetDataValues());
    ReformatRow(row);
  }
}

void DataFieldGrid::RefreshBoxRow(int boxIndex) {
  DiagramModel* model = GetModel();
  vorrel::Box* box = model ? model->GetBoxList()->GetAt(boxIndex) : nullptr;
  // A hidden box can still carry an old id that now belongs to another row. Looking the id up
  // again must lead back to this index, or the wrong row would be overwritten.
  if (!box || GetBoxIndexOfRow(box->GetId()) != boxIndex) return;
  const int row = box->GetId();
  // The box's calculated fields follow its new values, and so do the totals.
  model->GetDataFields().ComputeFormulaValues(box->GetDataValues());
  // The texts a rebuild would show, so that a word in a General field
  // stays a word.
  const int fields = model->GetDataFields().GetFieldCount();
  for (int f = 0; f < fields && ColumnOfFieldIndex(f) < GetColumnCount(); ++f)
    SetItemText(row, ColumnOfFieldIndex(f), ValueText(*box, f));
  // ValueText prefers a stored text in a kind 0 field; for a calculated one this pass puts the
  // computed number in its place.
  ReformatRow(row);
  RefreshTotals();
}

void DataFieldGrid::RefreshTotals() {
  for (int column = kFirstDataColumn; column < GetColumnCount(); ++column) RefreshTotal(column);
  viewport()->update();
}

void DataFieldGrid::RefreshTotal(int column) {
  if (m_boxCount < 1) return;
  const int kind = GetColumnKind(column);
  // Dates and times have no total.
  if (kind >= NumberFormatList::kFirstDateKind) {
    SetItemText(m_boxCount + 1, column, LoadResourceString(kNotApplicableTextId));
    return;
  }
  double sum = 0;
  // Adds the numbers as shown, so decimals that a column's format leaves out are missing from its
  // sum too.
  for (int row = 1; row <= m_boxCount; ++row) sum += GetCellValue(row, column);
  SetItemText(m_boxCount + 1, column, m_formats.FormatValue(kind, sum, QString()));
}

void DataFieldGrid::SelectCell(int row, int column) {
  SetSelectedRange({row, column, row, column});
  EnsureVisible(row, column);
  SetCurrentCell(row, column);
  SetFocusCell(row, column);
  viewport()->update();
}

void DataFieldGrid::SelectRow(int row) {
  SetSelectedRange({row, 1, row, GetColumnCount() - 1});
  EnsureVisible(row, 1);
  SetCurrentCell(row, 1);
  SetFocusCell(row, 1);
  viewport()->update();
}

void DataFieldGrid::SelectColumn(int column) {
  // The range takes in the header, but the current and focused cell is in row 1, the first below
  // it.
  SetSelectedRange({0, column, GetRowCount() - 1, column});
  EnsureVisible(1, column);
  SetCurrentCell(1, column);
  SetFocusCell(1, column);
  viewport()->update();
}

void DataFieldGrid::OnSelectCellAt(const QPoint& point) {
  // A larger selection stays, so that a command applies to all of it.
  if (GetSelectedCount() != 1) return;
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return;
  SetSelectedRange({index.row(), index.column(), index.row(), index.column()});
  SetFocusCell(index.row(), index.column());
}

LRESULT DataFieldGrid::OnMessage(MessageId id, WPARAM, LPARAM lParam) {
  if (id == kMsgSelectCellAt && lParam) {
    // The message carries the address of the sender's point, so it has to be sent and not posted:
    // a local point would be gone by the time a posted message arrived.
    const Point* point = reinterpret_cast<const Point*>(lParam);
    OnSelectCellAt(QPoint(point->x, point->y));
    return 1;
  }
  return 0;
}

bool DataFieldGrid::CanCopy() const {
  const CellRange range = GetSelectedCellRange();
  return range.IsValid() && range.maxRow < GetRowCount() && range.maxCol < GetColumnCount();
}

bool DataFieldGrid::CanCut() const {
  // Column 1 holds the box text and the row after m_boxCount the totals; neither can be cut.
  return IsEditable() && CanCopy() && m_currentColumn > 1 && m_currentRow <= m_boxCount;
}

bool DataFieldGrid::CanPaste() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return IsCellEditable(GetFocusRow(), GetFocusCol()) && data && data->hasText() && m_currentColumn > 1;
}

bool DataFieldGrid::IsOneColumnSelected() const {
  const CellRange range = GetSelectedCellRange();
  return range.IsValid() && range.minCol == range.maxCol;
}

// A whole column counts as its cells below the header: in a grid of 5 rows, 4 selected cells.
bool DataFieldGrid::CanInsertField() const { return IsOneColumnSelected() && GetSelectedCount() == GetRowCount() - 1; }

bool DataFieldGrid::CanRemoveField() const {
  // Whole data columns, selected by their headers; one or several.
  const CellRange range = GetSelectedCellRange();
  // In a grid of 5 rows, columns 2 and 3 count as whole with 4 * 2 = 8 selected cells.
  return range.IsValid() && range.minCol >= kFirstDataColumn &&
         GetSelectedCount() == (GetRowCount() - 1) * range.GetColSpan();
}

// Asks for the new field and, if accepted, leaves the changed list in the working copy; the model
// and the grid stay as they were. False means that nothing was put into the copy.
bool DataFieldGrid::InsertField(DataFieldList& working) {
  DiagramModel* model = GetModel();
  if (!model) return false;
  if (!IsOneColumnSelected()) {
    // Without a single selected column the last one is taken, which places the new field at the
    // end.
    SelectColumn(GetColumnCount() - 1);
    if (!IsOneColumnSelected()) return false;
  }
  const int column = GetSelectedCellRange().minCol;
  QStringList names;
  model->GetDataFields().GetNames(names);
  // After the field of the selected column; first for the box-text column.
  const int position = std::max(0, FieldIndexOfColumn(column) + 1);
  INSERT_DATA_FIELD_DLG dialog(names, this);
  dialog.SetFieldPosition(position + 1);
  dialog.SetUserNotice(m_notice);
  if (dialog.Run() != QDialog::Accepted) return false;
  auto field = std::make_unique<DataField>();
  dialog.ApplyTo(*field);
  working.CopyFrom(model->GetDataFields());
  // The new field's formula has the letters of the list with it already.
  working.AdjustFormulas(position - 1, FormulaChecker::kInsertAfter, m_notice);
  working.InsertAt(std::move(field), position);
  working.NumberPositions();
  return true;
}

// Takes the fields out of the working copy and their columns out of the grid at once, while the
// model keeps its list. The formulas are adjusted after each removal, so that they match the
// positions the next removal goes by.
bool DataFieldGrid::RemoveFields(DataFieldList& working) {
  DiagramModel* model = GetModel();
  if (!model) return false;
  const QString question = LoadResourceString(kAskRemoveFields);
  const bool yes =
      m_notice ? m_notice->AskYesNo(question) : QMessageBox::question(this, QString(), question) == QMessageBox::Yes;
  if (!yes) return false;
  working.CopyFrom(model->GetDataFields());
  const CellRange range = GetSelectedCellRange();
  // The selection is noted before the first deletion, because deleting a column moves those to its
  // right.
  std::vector<bool> noted;
  for (int column = range.minCol; column <= range.maxCol; ++column)
    noted.push_back(column >= kFirstDataColumn && selectionModel()->isSelected(this->model()->index(1, column)));
  // Points to the column in the grid as it is now, so it advances past kept columns but not after
  // a deletion. With 2 and 4 marked out of 2 to 4, column 2 goes, old 3 is passed as 2, and old 4
  // is deleted as 3.
  int running = range.minCol;
  for (bool remove : noted) {
    if (!remove) {
      ++running;
      continue;
    }
    const int position = FieldIndexOfColumn(running);
    working.RemoveAt(position);
    working.AdjustFormulas(position, FormulaChecker::kRemove, m_notice);
    DeleteColumn(running);
    --m_currentColumn;
  }
  viewport()->update();
  working.NumberPositions();
  return true;
}

// Unlike InsertField and RemoveFields this changes the definition in the model directly, so the
// undo step has to be recorded before ApplyTo. Cancelling the dialog leaves neither a change nor a
// step.
bool DataFieldGrid::RenameField() {
  DiagramModel* model = GetModel();
  if (!model || !IsOneColumnSelected()) return false;
  const int column = GetSelectedCellRange().minCol;
  DataField* field = FieldOfColumn(column);
  if (!field) return false;
  QStringList names;
  model->GetDataFields().GetNames(names);
  CHANGE_DATA_FIELD_DLG dialog(names, *field, this);
  dialog.SetFieldPosition(model->GetDataFields().IndexOfName(field->GetName()) + 2);
  dialog.SetUserNotice(m_notice);
  if (dialog.Run() != QDialog::Accepted) return false;
  // This step holds the definitions as they were before the change.
  if (m_controller) m_controller->RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
  dialog.ApplyTo(*field);
  SetItemText(0, column, field->GetName());
  AutoSizeColumn(column);
  viewport()->update();
  return true;
}

bool DataFieldGrid::IsCellMatch(int row, int column, const GridSearchState& state) const {
  // An empty search text is contained in whatever string is tested, so without this check it would
  // match each cell.
  if (state.findText.isEmpty()) return false;
  const Qt::CaseSensitivity cs = SearchCase(state.matchCase);
  return GetItemText(row, column).contains(state.findText, cs);
}

// Looks row by row, left to right, from the position in the state and leaves the position after
// the hit there. A hit in column 2 of row 2 continues at column 3; a hit in the last column
// continues at row 3 in the first data column. The total row is not searched, and an onlyColumn of
// 0 means no limit.
bool DataFieldGrid::SearchFrom(GridSearchState& state, int onlyColumn, int& row, int& column) {
  const int last = GetColumnCount() - 1;
  for (int r = std::max(1, state.nextRow); r <= m_boxCount; ++r) {
    // The stored column applies to the row the search resumes in; later rows start at the first
    // data column.
    const int first = r == state.nextRow ? std::max(kFirstDataColumn, state.nextColumn) : kFirstDataColumn;
    for (int c = first; c <= last; ++c) {
      if (onlyColumn > 0 && c != onlyColumn) continue;
      if (!IsCellMatch(r, c, state)) continue;
      row = r;
      column = c;
      if (c == last) {
        state.nextRow = r + 1;
        state.nextColumn = kFirstDataColumn;
      } else {
        state.nextRow = r;
        state.nextColumn = c + 1;
      }
      return true;
    }
  }
  // There is no wrap-around within a call: it reports no hit, and the next call starts again at
  // the top.
  state.ResetPosition();
  return false;
}

int DataFieldGrid::Find(GridSearchState& state, const QString& fieldName, FindHit* hit) {
  DiagramModel* model = GetModel();
  if (!model) return 0;
  int onlyColumn = 0;
  if (!fieldName.isEmpty()) {
    const int index = model->GetDataFields().IndexOfName(fieldName);
    // A name that is not in the list leaves onlyColumn at 0, and the search then covers the data
    // columns together.
    if (index >= 0) onlyColumn = ColumnOfFieldIndex(index);
  }
  int row = 0;
  int column = 0;
  if (!SearchFrom(state, onlyColumn, row, column)) return 0;
  // A caller that wants a result record gets the place in it, and the grid's own selection stays;
  // the view is told of the box in both cases.
  if (!hit) SelectCell(row, column);
  if (m_view) m_view->SelectBoxOfCell(row, column);
  if (hit) {
    hit->found = 1;
    hit->area = FindHit::kDataView;
    hit->item = GetBoxIndexOfRow(row);
    if (m_controller) {
      hit->layer = m_controller->GetLayerList().GetCurrentLayerIndex();
      hit->layerName = model->GetName();
    }
    if (const DataField* field = FieldOfColumn(column)) hit->fieldName = field->GetName();
    // For a hit in this grid, start and end carry the row and the column of the cell.
    hit->start = row;
    hit->end = column;
  }
  return 1;
}

int DataFieldGrid::FindNext(GridSearchState& state) { return Find(state, QString(), nullptr); }

int DataFieldGrid::FindNextInField(GridSearchState& state, const QString& fieldName) {
  return Find(state, fieldName, nullptr);
}

int DataFieldGrid::FindNextWithResult(GridSearchState& state, FindHit& hit) { return Find(state, QString(), &hit); }

int DataFieldGrid::FindNextInFieldWithResult(GridSearchState& state, const QString& fieldName, FindHit& hit) {
  return Find(state, fieldName, &hit);
}

void DataFieldGrid::ReplaceInCell(int row, int column, const GridSearchState& state) {
  const Qt::CaseSensitivity cs = SearchCase(state.matchCase);
  // The match lies in the shown text; the replacement goes into the text
  // the user would edit, where that holds the match too.
  QString text = GetCellEditText(row, column);
  if (!text.contains(state.findText, cs)) text = GetItemText(row, column);
  text.replace(state.findText, state.replaceText, cs);
  // CommitCell reads the value back out of the cell, so the new text must be written first.
  SetItemText(row, column, text);
  CommitCell(row, column);
}

void DataFieldGrid::NotifyFrame() {
  if (MessageTarget* main = ViewController::GetMainWindow()) PostMessage(main, kMsgSelectionChanged);
}

void DataFieldGrid::ReplaceCurrent(GridSearchState& state) {
  const CellRange range = GetSelectedCellRange();
  if (GetSelectedCount() != 1) return;
  const int row = range.minRow;
  const int column = range.minCol;
  // The checks come before the undo step, so a cell that can't be changed or doesn't match leaves
  // no empty step behind.
  if (row < 1 || row > m_boxCount || column < kFirstDataColumn || (GetItemState(row, column) & kStateReadOnly) ||
      !IsCellMatch(row, column, state))
    return;
  if (m_controller) m_controller->RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
  ReplaceInCell(row, column, state);
  if (m_view) m_view->UpdateEntryBar();
  NotifyFrame();
  ++state.replacementCount;
}

// Visits the cells once, from the top and regardless of the position in the state. A replacement
// that contains the search text is therefore not replaced again. Cells recalculated along the way
// are read-only and skipped.
void DataFieldGrid::ReplaceAll(GridSearchState& state) {
  bool recorded = false;
  for (int row = 1; row <= m_boxCount; ++row) {
    for (int column = kFirstDataColumn; column < GetColumnCount(); ++column) {
      if ((GetItemState(row, column) & kStateReadOnly) || !IsCellMatch(row, column, state)) continue;
      // One step covers the whole run and is recorded before the first change; without a match
      // there is none.
      if (!recorded && m_controller) m_controller->RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
      recorded = true;
      SelectCell(row, column);
      if (m_view) m_view->SelectBoxOfCell(row, column);
      ReplaceInCell(row, column, state);
      ++state.replacementCount;
    }
  }
  viewport()->update();
  if (m_view) m_view->UpdateEntryBar();
  NotifyFrame();
}

// Data can go into box rows and field columns only: a selection that touches the header, the total
// row or the first two columns is refused.
bool DataFieldGrid::CanReceiveData() const {
  const CellRange range = GetSelectedCellRange();
  return range.IsValid() && range.minRow >= 1 && range.maxRow >= 1 && range.minCol >= kFirstDataColumn &&
         range.maxRow <= m_boxCount;
}

// Takes the block from the current cell to the lower right corner of the selection, not from the
// selection's own start. With the current cell at row 2, column 3 and the corner at row 4, column
// 4, that is 3 rows by 2 columns and six texts, row by row. A corner above or left of the current
// cell gives 0 by 0. The texts are appended to what the list already holds.
void DataFieldGrid::CollectSelectedCells(QStringList& texts, int& rows, int& columns) const {
  const CellRange range = GetSelectedCellRange();
  rows = std::max(0, range.maxRow - m_currentRow + 1);
  columns = std::max(0, range.maxCol - m_currentColumn + 1);
  if (rows == 0 || columns == 0) {
    rows = columns = 0;
    return;
  }
  for (int r = m_currentRow; r <= range.maxRow; ++r)
    for (int c = m_currentColumn; c <= range.maxCol; ++c) texts.append(GetItemText(r, c));
}

// Includes the header and the total row. The texts follow each other row by row without a mark
// between rows, so the reader needs the column count to split them.
void DataFieldGrid::CollectAllCells(QStringList& texts) const {
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = 0; c < GetColumnCount(); ++c) texts.append(GetItemText(r, c));
}

}  // namespace vorrel
