/*
 * Edits the name, format, initial value and formula of a data field and holds the result until
 * ApplyTo writes it to a field. The edits hold text, while m_value and m_textValue are set from it
 * by ParseInitialValue, so a newly typed value reaches ApplyTo only once accept or a format change
 * has parsed it. Derived dialogs adjust the rules through virtual methods for taken names, the
 * field count and the presence of other fields. Process-wide hooks can take the place of the
 * formula dialog, the format dialog and the dialog's own event loop.
 */
#include "windows/dialogs/data_field_dialog.h"

#include "engine/model/data_field.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/formula_evaluator.h"
#include "engine/util/string_functions.h"
#include "windows/dialogs/define_formula_dialog.h"
#include "windows/dialogs/formats_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kNameLabel = 92608;
constexpr int kInitialValueLabel = 92609;
constexpr int kFieldFormulaLabel = 92606;
constexpr int kFormatLabel = 91015;
constexpr int kChangeText = 92610;
constexpr int kWizardText = 92611;
constexpr int kCheckText = 92612;
constexpr int kNameExistsId = 6124;

// The asker lives in a function-local static, built on first use and shared by every dialog; the
// two hooks below work the same way. Setting an empty one brings the real dialog back.
DataFieldDialog::FormulaAsker& FormulaHook() {
  static DataFieldDialog::FormulaAsker asker;
  return asker;
}

DataFieldDialog::FormatAsker& FormatHook() {
  static DataFieldDialog::FormatAsker asker;
  return asker;
}

DataFieldDialog::Runner& RunnerHook() {
  static DataFieldDialog::Runner runner;
  return runner;
}

QPushButton* MakeButton(QWidget* parent, int id, int textId) {
  auto* button = new QPushButton(LoadResourceString(textId), parent);
  button->setObjectName(QStringLiteral("control%1").arg(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit could
  // then press this button instead of OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void DataFieldDialog::SetFormulaAsker(FormulaAsker asker) { FormulaHook() = std::move(asker); }
void DataFieldDialog::SetFormatAsker(FormatAsker asker) { FormatHook() = std::move(asker); }
void DataFieldDialog::SetRunner(Runner runner) { RunnerHook() = std::move(runner); }

int DataFieldDialog::Run() { return RunnerHook() ? RunnerHook()(*this) : exec(); }

DataFieldDialog::DataFieldDialog(int titleId, const QStringList& names, bool withCheckButton, QWidget* parent)
    : QDialog(parent),
      m_names(names),
      m_name(new QLineEdit(this)),
      m_initialValue(new QLineEdit(this)),
      m_formula(new QLineEdit(this)),
      m_formatName(new QLabel(this)),
      m_changeFormat(MakeButton(this, 2176, kChangeText)),
      m_wizard(MakeButton(this, 2254, kWizardText)) {
  setWindowTitle(LoadResourceString(titleId));
  m_name->setObjectName(QStringLiteral("control2173"));
  m_initialValue->setObjectName(QStringLiteral("control2175"));
  m_formula->setObjectName(QStringLiteral("control2252"));
  m_formatName->setObjectName(QStringLiteral("control2273"));
  if (withCheckButton) m_check = MakeButton(this, 2257, kCheckText);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(LoadResourceString(kNameLabel), this), 0, 0);
  grid->addWidget(m_name, 0, 1, 1, 2);
  grid->addWidget(new QLabel(LoadResourceString(kInitialValueLabel), this), 1, 0);
  grid->addWidget(m_initialValue, 1, 1, 1, 2);
  grid->addWidget(new QLabel(LoadResourceString(kFormatLabel), this), 2, 0);
  grid->addWidget(m_formatName, 2, 1);
  grid->addWidget(m_changeFormat, 2, 2);
  grid->addWidget(new QLabel(LoadResourceString(kFieldFormulaLabel), this), 3, 0);
  grid->addWidget(m_formula, 3, 1, 1, 2);
  auto* formulaButtons = new QHBoxLayout;
  formulaButtons->addWidget(m_wizard);
  if (m_check) formulaButtons->addWidget(m_check);
  formulaButtons->addStretch();
  grid->addLayout(formulaButtons, 4, 1, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &DataFieldDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_changeFormat, &QPushButton::clicked, this, &DataFieldDialog::OnChangeFormat);
  connect(m_wizard, &QPushButton::clicked, this, &DataFieldDialog::OnFormulaWizard);
  if (m_check) connect(m_check, &QPushButton::clicked, this, &DataFieldDialog::OnCheckValidity);
  // UpdateStates is connected but not called here: it asks the virtual HasOtherFields, and a call
  // from this constructor would not reach a derived override. CHANGE_DATA_FIELD_DLG makes that
  // first call at the end of its own constructor.
  connect(m_name, &QLineEdit::textChanged, this, &DataFieldDialog::UpdateStates);
  connect(m_formula, &QLineEdit::textChanged, this, &DataFieldDialog::UpdateStates);
}

QString DataFieldDialog::GetName() const { return m_name->text(); }
QString DataFieldDialog::GetFormula() const { return m_formula->text(); }

void DataFieldDialog::ApplyTo(DataField& field) const {
  field.SetName(GetName());
  field.SetFormatKind(m_formatKind);
  field.SetValue(m_value);
  field.SetTextValue(m_textValue);
  field.SetFormula(GetFormula());
  field.SetFormulaValid(m_formulaValid);
}

bool DataFieldDialog::IsNameTaken(const QString& name) const { return m_names.contains(name, Qt::CaseInsensitive); }

void DataFieldDialog::ShowFormat() { m_formatName->setText(m_formats.GetCategoryName(m_formatKind)); }

void DataFieldDialog::ShowMessage(const QString& text) {
  if (m_notice)
    m_notice->ShowMessage(text);
  else
    QMessageBox::information(this, windowTitle(), text);
}

// Only the enabled states change; text in a disabled edit stays, and accept still parses the
// initial value when a formula is present.
void DataFieldDialog::UpdateStates() {
  m_ok->setEnabled(!m_name->text().isEmpty());
  // A calculated field takes no initial value.
  m_initialValue->setEnabled(m_formula->text().isEmpty());
  const bool formulas = HasOtherFields();
  m_formula->setEnabled(formulas);
  m_wizard->setEnabled(formulas);
  if (m_check) m_check->setEnabled(!m_formula->text().isEmpty());
}

void DataFieldDialog::ParseInitialValue() {
  const QString text = m_initialValue->text();
  m_value = m_formats.ParseValue(m_formatKind, text);
  // A value of 0 alone cannot tell a typed 0 from words, so text with a letter is kept beside it,
  // for kind 0 only. If "abc" parses to 0 it is stored as text; "0" has no letter and leaves
  // m_textValue empty.
  m_textValue = m_formatKind == 0 && m_value == 0 && ContainsLetter(text) ? text : QString();
}

void DataFieldDialog::OnFormulaWizard() {
  std::optional<QString> formula;
  if (FormulaHook()) {
    formula = FormulaHook()(GetFormula(), m_names, m_fieldPosition, m_formulaMode);
  } else {
    DefineFormulaDialog dialog(GetFormula(), m_names, this);
    dialog.SetFieldPosition(m_fieldPosition);
    dialog.SetMode(m_formulaMode);
    if (dialog.exec() == QDialog::Accepted) formula = dialog.GetFormula();
  }
  // No value means the user cancelled, and the old formula stays; an accepted empty formula does
  // clear the edit.
  if (!formula) return;
  m_formula->setText(*formula);
  UpdateStates();
}

void DataFieldDialog::OnCheckValidity() {
  FormulaEvaluator evaluator;
  evaluator.CheckSyntax(GetFormula(), static_cast<int>(m_names.size()));
  if (evaluator.GetError() != 0) {
    ShowMessage(evaluator.GetErrorText());
    return;
  }
  // A passed check shows no message and only sets the mark that ApplyTo hands to the field.
  m_formulaValid = 1;
}

void DataFieldDialog::OnChangeFormat() {
  std::optional<int> kind;
  if (FormatHook()) {
    kind = FormatHook()(m_formatKind);
  } else {
    FORMATS_DLG dialog(this);
    dialog.SetKind(m_formatKind);
    if (dialog.exec() == QDialog::Accepted) kind = dialog.GetKind();
  }
  if (!kind) return;
  m_formatKind = *kind;
  ShowFormat();
  // The edit still holds text in the old format when it is parsed under the new kind, and is
  // rewritten afterwards. Leaving kind 0 drops a text value, since ParseInitialValue keeps one for
  // that kind only.
  ParseInitialValue();
  m_initialValue->setText(m_formats.FormatValueOrText(m_formatKind, m_value, m_textValue));
}

// The checks come before anything is parsed: a taken name or a faulty formula shows its message
// and returns, so the dialog stays open with m_value and m_textValue as they were.
void DataFieldDialog::accept() {
  if (IsNameTaken(GetName())) {
    ShowMessage(LoadResourceString(kNameExistsId));
    return;
  }
  if (!GetFormula().isEmpty()) {
    FormulaEvaluator evaluator;
    evaluator.CheckSyntax(GetFormula(), GetFieldCountForFormula());
    if (evaluator.GetError() != 0) {
      ShowMessage(evaluator.GetErrorText());
      return;
    }
    m_formulaValid = 1;
  }
  ParseInitialValue();
  // The edit is rewritten from the parsed result, so it shows what ApplyTo will store rather than
  // what was typed.
  m_initialValue->setText(m_formats.FormatValueOrText(m_formatKind, m_value, m_textValue));
  QDialog::accept();
}

}  // namespace vorrel
