/*
 * Shows one box's data values in a grid and writes the edited ones back. Fill remembers the box
 * and rebuilds the rows from its model's field list; Apply walks that list again by index, so grid
 * row i, field i and value i must stay the same item between the two calls. The grid and a notice
 * share one place in the layout, and the row count decides which is seen. The field definitions
 * are not changed here: the Edit button sends a command to the box's view.
 */
#include "windows/dialogs/data_fields_page.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/colorref.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/script/rich_text_editor.h"
#include "engine/util/file_functions.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/string_functions.h"
#include "windows/dialogs/data_value_list_ctrl.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/resource_bitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kDataEditPicture = 310;
constexpr int kNoDataFieldsText = 40400;  // "No data fields defined for this diagram..."
constexpr int kEditFieldsText = 40401;    // "Edit..."
constexpr int kEditFieldsTip = 40402;     // "Edit Data Fields"

// Null both for no box and for a box without a model, so callers need a single test.
const DataFieldList* FieldsOf(const Box* box) {
  const DiagramModel* model = box ? box->GetModel() : nullptr;
  return model ? &model->GetDataFields() : nullptr;
}
}  // namespace

void ApplyGridAppearance(QWidget* grid) {
  const GridAppearance& prefs = GetPreferences().grid;
  // Starting from the grid's own palette leaves the colour roles not set here as they were.
  QPalette palette = grid->palette();
  palette.setColor(QPalette::Base, ToQColor(GetPaletteColor(prefs.backgroundColor)));
  palette.setColor(QPalette::Text, ToQColor(GetPaletteColor(prefs.fontColor)));
  grid->setPalette(palette);
  const QFont font = RichTextEditor::CharFormatFromLogFont(prefs.font, 0).font();
  if (grid->font() != font) grid->setFont(font);
}

DataFieldsPage::DataFieldsPage(QWidget* parent)
    : BoxInfoPage(parent),
      m_grid(new DATA_VALUE_LIST_CTRL(this)),
      m_notice(new QLabel(this)),
      m_edit(new QPushButton(LoadResourceString(kEditFieldsText), this)) {
  SetControlId(m_grid, kGridId);
  SetControlId(m_edit, kEditButtonId);
  m_edit->setIcon(ResourceBitmapIcon(kDataEditPicture));
  m_edit->setToolTip(LoadResourceString(kEditFieldsTip));
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
  // press Edit.
  m_edit->setAutoDefault(false);
  m_grid->SetupColumns();
  m_notice->setText(QStringLiteral("\n\n\n") + LoadResourceString(kNoDataFieldsText));
  m_notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_notice->setWordWrap(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_grid, 0, 0, 2, 1);
  // Same cells as the grid; UpdateNotice hides one of the two.
  layout->addWidget(m_notice, 0, 0, 2, 1);
  layout->addWidget(m_edit, 0, 1);
  // Row 1 takes the spare height, which keeps the Edit button at the top beside the grid.
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  connect(m_edit, &QPushButton::clicked, this, [this] {
    if (m_box)
      SendMessage(dynamic_cast<MessageTarget*>(m_box->GetViewWnd()), kMsgCommand, kEditDataFieldsCommand);
  });
  UpdateNotice();
}

QString DataFieldsPage::ValueText(const Box& box, int field) {
  const DataFieldList* fields = FieldsOf(&box);
  const DataField* definition = fields ? fields->GetField(field) : nullptr;
  const DataValueList& values = box.GetDataValues();
  // A box may hold fewer values than the model has fields; such a field shows as empty.
  if (!definition || field >= values.GetCount()) return {};
  const DataValue& value = values.GetAt(field);
  const int kind = definition->GetFormatKind();
  // Stored text wins only in kind 0 and only without a formula: "red" typed into such a field
  // shows as "red", while a calculated field shows its formatted number even if text is still
  // stored.
  if (kind == 0 && !value.GetText().isEmpty() && !definition->HasFormula()) return value.GetText();
  return NumberFormatList().FormatValue(kind, value.GetNumber(), QString());
}

void DataFieldsPage::Fill(Box* box) {
  m_box = box;
  m_grid->SetBox(box);
  m_grid->setRowCount(0);
  PumpMessages();
  if (const DataFieldList* fields = FieldsOf(box)) {
    for (int i = 0; i < fields->GetFieldCount(); ++i) m_grid->AddRow(fields->GetField(i)->GetName(), ValueText(*box, i));
  }
  if (m_grid->rowCount() > 0) m_grid->selectRow(0);
  UpdateNotice();
  ApplyGridAppearance(m_grid);
}

void DataFieldsPage::Apply(Box* box) {
  const DataFieldList* fields = FieldsOf(box);
  if (!fields) return;
  const NumberFormatList formats;
  DataValueList& values = box->GetDataValues();
  // The field list may have changed since Fill, so the loop stops at the shorter of fields and
  // rows.
  for (int i = 0; i < fields->GetFieldCount() && i < m_grid->rowCount(); ++i) {
    QString text = m_grid->GetCellText(i, DATA_VALUE_LIST_CTRL::kValueColumn);
    const int kind = fields->GetField(i)->GetFormatKind();
    const double number = formats.ParseValue(kind, text);
    // In kind 0 a zero is kept as a number alone: "0" stores 0 and no text, while "red" keeps its
    // text because it has letters. Without this, ValueText would show the typed zero as text.
    if (kind == 0 && number == 0.0 && !ContainsLetter(text)) text.clear();
    if (i < values.GetCount()) {
      values.GetAt(i).SetNumber(number);
      values.GetAt(i).SetText(text);
    }
  }
  if (DiagramModel* model = box->GetModel()) {
    // The message names the row by the box's index in the model's list, so a box not in that list
    // sends none.
    const std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
    const auto found = std::find(boxes.begin(), boxes.end(), box);
    if (found != boxes.end())
      SendMessage(model->GetDataView(), kMsgRefreshBoxRow, static_cast<WPARAM>(found - boxes.begin()));
  }
  box->OnTextChanged();
  if (ViewWindow* view = box->GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
  UpdateNotice();
}

void DataFieldsPage::UpdateNotice() {
  const bool rows = m_grid->rowCount() > 0;
  m_grid->setVisible(rows);
  m_notice->setVisible(!rows);
}

void DataFieldsPage::ApplyReadOnly() {
  m_grid->setEnabled(!IsReadOnly());
  if (IsReadOnly()) m_edit->setEnabled(false);
}

void DataFieldsPage::resizeEvent(QResizeEvent* event) {
  BoxInfoPage::resizeEvent(event);
  m_grid->FitColumns();
}

}  // namespace vorrel
