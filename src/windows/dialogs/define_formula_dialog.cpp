/*
 * Lets the user type a formula and append field letters picked from a list. The list depends on
 * the names, the field's position and the mode; SetFieldPosition and SetMode each rebuild it, so
 * they may come in either order, but both must be right before the letters can be relied on. The
 * caller reads the result with GetFormula after OK.
 */
#include "windows/dialogs/define_formula_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kFormulaTitle = 92605;
constexpr int kFormulaLabel = 92606;
constexpr int kFieldsLabel = 92607;
constexpr int kPutFieldText = 42520;
constexpr int kPutFieldToolTip = 42521;
// Formulas name the first field B.
constexpr char16_t kFirstFieldLetter = u'B';

}  // namespace

DefineFormulaDialog::DefineFormulaDialog(const QString& formula, const QStringList& names, QWidget* parent)
    : QDialog(parent),
      m_names(names),
      m_formula(new QLineEdit(formula, this)),
      m_fields(new QListWidget(this)),
      m_putField(new QPushButton(LoadResourceString(kPutFieldText), this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kFormulaTitle));
  SetControlId(m_formula, kFormulaEdit);
  SetControlId(m_fields, kFieldList);
  SetControlId(m_putField, kPutFieldButton);
  m_putField->setAutoDefault(false);
  m_putField->setToolTip(LoadResourceString(kPutFieldToolTip));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(LoadResourceString(kFormulaLabel), this));
  layout->addWidget(m_formula);
  auto* group = new QGroupBox(LoadResourceString(kFieldsLabel), this);
  auto* row = new QHBoxLayout(group);
  row->addWidget(m_fields, 1);
  row->addWidget(m_putField, 0, Qt::AlignTop);
  layout->addWidget(group);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_putField, &QPushButton::clicked, this, [this] { OnPutField(); });
  connect(m_fields, &QListWidget::itemDoubleClicked, this, [this] { OnPutField(); });
  // The position is still 0 here, so these letters are provisional until SetFieldPosition fills
  // the list again.
  FillFieldList();
}

void DefineFormulaDialog::SetFieldPosition(int position) {
  m_position = position;
  FillFieldList();
}

void DefineFormulaDialog::SetMode(int mode) {
  m_mode = mode;
  FillFieldList();
}

void DefineFormulaDialog::FillFieldList() {
  m_fields->clear();
  // The two modes count differently. Inserting at index 1 passes 2, so self is 0, the field before
  // the new one: field 0 is B, field 1 becomes D, and C is left for the new field. Changing index
  // 1 passes 3, so self is 1, the field itself.
  const int self = m_position - 2;
  for (int i = 0; i < m_names.size(); ++i) {
    // Skipping the row does not close the gap: with three fields and the second being changed, B
    // and D are listed.
    if (m_mode == kChangeMode && i == self) continue;
    // A field being inserted takes the letter after the field before it.
    const int shift = m_mode == kInsertMode && i > self ? 1 : 0;
    const QChar letter(static_cast<char16_t>(kFirstFieldLetter + i + shift));
    m_fields->addItem(QStringLiteral("%1 (%2)").arg(letter, m_names.at(i)));
  }
  // A preselected row lets the button work without a click in the list first.
  if (m_fields->count() > 0) m_fields->setCurrentRow(0);
}

void DefineFormulaDialog::OnPutField() {
  const QListWidgetItem* item = m_fields->currentItem();
  if (!item) return;
  const QString text = item->text();
  // The letter stands before the first " (", so a name with brackets of its own does no harm: "C
  // (Cost (net))" gives "C".
  m_formula->setText(m_formula->text() + text.left(text.indexOf(QStringLiteral(" ("))));
  m_formula->setFocus();
  m_formula->end(false);
}

void DefineFormulaDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_formula->setFocus();
  // Puts the caret behind the formula without selecting it, so typing adds to the text instead of
  // replacing it.
  m_formula->end(false);
}

QString DefineFormulaDialog::GetFormula() const { return m_formula->text(); }

}  // namespace vorrel
