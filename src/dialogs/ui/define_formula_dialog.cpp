/*
 * Builds a dialog around one line edit and a list that shows the letter of each field name. A
 * double click in the list goes through InsertField, which types that letter into the edit. The
 * edit's text is the dialog's only result, and GetFormula returns it after Cancel too, so the
 * caller has to check the dialog's answer first.
 */
#include "dialogs/ui/define_formula_dialog.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kFormulaTitle = 92605;
constexpr int kFormulaLabel = 92606;
constexpr int kFieldsLabel = 92607;
// Formulas name the first field B.
constexpr char16_t kFirstFieldLetter = u'B';

}  // namespace

DefineFormulaDialog::DefineFormulaDialog(const QString& formula, const QStringList& names, QWidget* parent)
    : QDialog(parent), m_formula(new QLineEdit(formula, this)), m_fields(new QListWidget(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kFormulaTitle));
  // The letter follows from the position: names[0] shows as B, and names[2] as D, two letters on.
  for (int i = 0; i < names.size(); ++i)
    m_fields->addItem(QStringLiteral("%1  %2").arg(QChar(kFirstFieldLetter + i), names[i]));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(LoadResourceString(kFormulaLabel), this));
  layout->addWidget(m_formula);
  layout->addWidget(new QLabel(LoadResourceString(kFieldsLabel), this));
  layout->addWidget(m_fields);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_fields, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { InsertField(m_fields->row(item)); });
  m_formula->setFocus();
}

QString DefineFormulaDialog::GetFormula() const { return m_formula->text(); }

void DefineFormulaDialog::InsertField(int index) {
  // QListWidget::row gives -1 for an item that is not in the list, which this test turns away.
  if (index < 0 || index >= m_fields->count()) return;
  // QLineEdit::insert replaces selected text, if there is a selection.
  m_formula->insert(QString(QChar(kFirstFieldLetter + index)));
  // The double click moved the focus to the list; giving it back lets the user type on.
  m_formula->setFocus();
}

}  // namespace vorrel
