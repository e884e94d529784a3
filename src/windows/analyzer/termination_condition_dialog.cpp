/*
 * Composes a termination condition as text and lets it leave the dialog once the evaluator can
 * parse it. AddToOperand turns a field, an operator and a value into one bracketed operand;
 * appending, the logic list and the brackets list then change the formula line, which can also be
 * typed into directly. That line is the single place the result is held, and GetFormula returns it
 * as it stands. Nothing is parsed while the user composes, so a half-built formula is fine in
 * between; accept() checks the whole text.
 */
#include "windows/analyzer/termination_condition_dialog.h"

#include "engine/analyzer/condition_evaluator.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/message_box_notice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kConditionTitleId = 93726;
constexpr int kConditionFieldsId = 95850;
constexpr int kConditionOperatorsId = 95851;
constexpr int kConditionValueId = 95852;
constexpr int kConditionAddId = 95853;
constexpr int kConditionAppendId = 95854;
constexpr int kConditionClearId = 95855;
constexpr int kConditionFormulaId = 95856;
constexpr int kConditionOperandId = 95857;
constexpr int kConditionLogicId = 95858;
constexpr int kConditionBracketsId = 95859;
constexpr int kConditionNotANumberId = 95860;
constexpr int kConditionOperandLeftId = 95861;
constexpr int kConditionRefusedId = 95862;

// The comparison operators and the words that join operands are the
// condition's own syntax.
const QStringList kConditionOperators = {QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral("="),
                                         QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")};
// Positions in the logic list as the constructor fills it: entry 0 is the caption, AND is 1 and OR
// is 2. A new order there needs these numbers changed as well.
constexpr int kLogicAnd = 1;
constexpr int kLogicOr = 2;
constexpr int kBracketsChoice = 1;
// The Value keeps as many digits as a double holds exactly.
constexpr int kValueDigits = 15;
}  // namespace

TerminationConditionDialog::TerminationConditionDialog(const QStringList& fields, const QString& formula,
                                                       QWidget* parent, UserNotice* notice)
    : QDialog(parent),
      m_fieldCount(static_cast<int>(fields.size())),
      m_fields(new QComboBox),
      m_operators(new QComboBox),
      m_value(new QLineEdit(QStringLiteral("0"))),
      m_operand(new QLineEdit),
      m_logic(new QComboBox),
      m_brackets(new QComboBox),
      m_formula(new QLineEdit(formula)),
      m_add(new QPushButton(LoadResourceString(kConditionAddId))),
      m_append(new QPushButton(LoadResourceString(kConditionAppendId))),
      m_clear(new QPushButton(LoadResourceString(kConditionClearId))),
      m_notice(notice) {
  // A notice passed in stays the caller's and must outlive the dialog; without one the dialog
  // makes and owns a message box.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWindowTitle(LoadResourceString(kConditionTitleId));
  // Field letters start at B: A is the box's own column in the formulas.
  for (int i = 0; i < m_fieldCount; ++i)
    m_fields->addItem(QStringLiteral("(%1) %2").arg(QChar(u'B' + i), fields[i]));
  m_operators->addItems(kConditionOperators);
  m_logic->addItems({LoadResourceString(kConditionLogicId), QStringLiteral("AND"), QStringLiteral("OR")});
  m_brackets->addItems({LoadResourceString(kConditionBracketsId), QStringLiteral("( )")});
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press one of
  // these three instead of OK.
  for (QPushButton* button : {m_add, m_append, m_clear}) button->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(LoadResourceString(kConditionFieldsId)), 0, 0);
  grid->addWidget(new QLabel(LoadResourceString(kConditionOperatorsId)), 0, 1);
  grid->addWidget(new QLabel(LoadResourceString(kConditionValueId)), 0, 2);
  grid->addWidget(m_fields, 1, 0);
  grid->addWidget(m_operators, 1, 1);
  grid->addWidget(m_value, 1, 2);
  grid->addWidget(m_add, 1, 3);
  grid->addWidget(new QLabel(LoadResourceString(kConditionOperandId)), 2, 0);
  grid->addWidget(m_operand, 3, 0, 1, 3);
  grid->addWidget(m_append, 3, 3);
  grid->addWidget(m_logic, 4, 0);
  grid->addWidget(m_brackets, 4, 1);
  grid->addWidget(m_clear, 4, 3);
  grid->addWidget(new QLabel(LoadResourceString(kConditionFormulaId)), 5, 0);
  grid->addWidget(m_formula, 6, 0, 1, 4);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);

  connect(m_add, &QPushButton::clicked, this, &TerminationConditionDialog::AddToOperand);
  connect(m_append, &QPushButton::clicked, this, &TerminationConditionDialog::AppendToFormula);
  connect(m_clear, &QPushButton::clicked, this, &TerminationConditionDialog::Clear);
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so the
  // handlers can put the list back to its caption without being called again.
  connect(m_logic, &QComboBox::activated, this, &TerminationConditionDialog::OnLogicChosen);
  connect(m_brackets, &QComboBox::activated, this, &TerminationConditionDialog::OnBracketsChosen);
  connect(buttons, &QDialogButtonBox::accepted, this, &TerminationConditionDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TerminationConditionDialog::~TerminationConditionDialog() = default;

QString TerminationConditionDialog::GetFormula() const { return m_formula->text(); }

QString TerminationConditionDialog::GetOperand() const { return m_operand->text(); }

bool TerminationConditionDialog::ReadValue(double& value) {
  bool ok = false;
  value = m_value->text().trimmed().toDouble(&ok);
  if (ok) {
    // Printing with 15 significant digits and reading back rounds off what lies beyond them:
    // 0.1234567890123456 becomes 0.123456789012346.
    value = QString::number(value, 'g', kValueDigits).toDouble();
    return true;
  }
  m_notice->ShowMessage(LoadResourceString(kConditionNotANumberId));
  m_value->setFocus();
  return false;
}

// Replaces the operand line, whatever it held; the formula is not touched until AppendToFormula.
void TerminationConditionDialog::AddToOperand() {
  double value = 0;
  // The index is -1 when the layer has no fields. It is tested first, so in that case no message
  // about the value appears.
  if (m_fields->currentIndex() < 0 || !ReadValue(value)) return;
  const QChar letter(u'B' + m_fields->currentIndex());
  // The second field, ">=" and 12.5 give "(C >= 12.50)".
  m_operand->setText(QStringLiteral("(%1 %2 %3)").arg(letter).arg(m_operators->currentText()).arg(value, 0, 'f', 2));
}

// Puts no joining word in between: appending "(B > 5.00)", choosing AND and appending "(C < 2.00)"
// gives "(B > 5.00)AND(C < 2.00)". The operand stays in its line and can be appended again.
void TerminationConditionDialog::AppendToFormula() { m_formula->setText(m_formula->text() + m_operand->text()); }

void TerminationConditionDialog::Clear() { m_formula->clear(); }

void TerminationConditionDialog::OnLogicChosen(int index) {
  if (index == kLogicAnd || index == kLogicOr) m_formula->setText(m_formula->text() + m_logic->itemText(index));
  m_logic->setCurrentIndex(0);
}

void TerminationConditionDialog::OnBracketsChosen(int index) {
  // Brackets the formula as a whole, so a word and an operand added later apply to all of it. An
  // empty formula becomes "()", which accept() no longer takes for blank.
  if (index == kBracketsChoice) m_formula->setText(QStringLiteral("(%1)").arg(m_formula->text()));
  m_brackets->setCurrentIndex(0);
}

void TerminationConditionDialog::accept() {
  const QString formula = GetFormula();
  if (formula.trimmed().isEmpty()) {
    // An operand that was composed but not appended would be lost with the dialog, so the user is
    // asked first; a no keeps the dialog open.
    if (!m_operand->text().isEmpty() && !m_notice->AskYesNo(LoadResourceString(kConditionOperandLeftId))) return;
    // Makes a formula of mere spaces an empty one, so GetFormula returns an empty string for "no
    // condition".
    m_formula->clear();
    QDialog::accept();
    return;
  }
  // A formula the simulation could not read would end every run at its
  // first box: it is not stored.
  QString error;
  if (!ConditionEvaluator::CheckSyntax(formula, m_fieldCount, &error)) {
    m_notice->ShowMessage(LoadResourceString(kConditionRefusedId).arg(error));
    m_formula->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace vorrel
