/*
 * Turns a PROMPT macro into editable values and back. LoadFromMacro parses a macro into the string
 * members, TransferToControls copies them into the widgets, and accept reads the widgets back,
 * checks them and builds the new macro. Loading may happen before or after the dialog is first
 * shown: m_loaded and m_shown decide whether the transfer waits for showEvent. The macro text is
 * replaced only when all checks pass, so a refused OK leaves the earlier one in place.
 */
#include "querywizard/ui/define_prompt_dialog.h"

#include "engine/platform/string_table.h"
#include "querywizard/parsed_function.h"
#include "querywizard/prompt_parser.h"
#include "querywizard/vesk_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDefineTemplateId = 4058;
constexpr int kDefineTitleText = 4091;
constexpr int kDefinePromptLabelText = 4092;
constexpr int kDefineDefaultLabelText = 4093;
constexpr int kDefineAllowListText = 4094;
constexpr int kDefineTypeLabelText = 4095;
constexpr int kDefineGroupText = 4096;
constexpr int kDefineNewPromptText = 4090;
constexpr int kDefineQuotedText = 5025;
constexpr int kDefineInvalidDateText = 5026;
constexpr int kDefineTooShortText = 5027;
constexpr int kDefineNotInListText = 5028;
constexpr int kDefineFieldLength = 256;
// These words fill the type box and go into the macro unchanged; TransferToControls matches a
// loaded macro's type against them.
const char* const kDefineTypes[] = {"Date", "Number", "String"};

// An item of the macro between double quotes; a quote inside is doubled,
// which is how the macro reader takes it back.
QString DefineQuoted(const QString& text) {
  QString inner = text;
  // For example 6" pipe becomes 6"" pipe. A %1 typed by the user is left alone, since arg() looks
  // for its marker only in the resource text.
  inner.replace(u'"', QStringLiteral("\"\""));
  return LoadResourceString(kDefineQuotedText).arg(inner);
}

// A parameter that is itself a function gives an empty string.
QString DefineParamText(const FunctionParam& param) { return param.kind == FunctionParam::kText ? param.text : QString(); }
}  // namespace

CDefinePromptDialog::CDefinePromptDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("definePrompt"));
  setWindowTitle(LoadResourceString(kDefineTitleText));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(LoadResourceString(kDefineGroupText), this);
  auto* form = new QFormLayout(group);
  m_promptBox = new QLineEdit(group);
  // The limit also applies to loaded text: a prompt of 300 characters is cut to 256 when it is put
  // into the box.
  m_promptBox->setMaxLength(kDefineFieldLength);
  m_defaultBox = new QLineEdit(group);
  m_defaultBox->setMaxLength(kDefineFieldLength);
  m_allowListBox = new QCheckBox(LoadResourceString(kDefineAllowListText), group);
  m_listBox = new QPlainTextEdit(group);
  // Matches the unticked check box; the toggled connection below keeps the two in step.
  m_listBox->setEnabled(false);
  m_typeBox = new QComboBox(group);
  for (const char* type : kDefineTypes) m_typeBox->addItem(QString::fromLatin1(type));
  form->addRow(LoadResourceString(kDefinePromptLabelText), m_promptBox);
  form->addRow(LoadResourceString(kDefineDefaultLabelText), m_defaultBox);
  form->addRow(m_allowListBox);
  form->addRow(m_listBox);
  form->addRow(LoadResourceString(kDefineTypeLabelText), m_typeBox);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_okButton = buttons->button(QDialogButtonBox::Ok);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDefinePromptDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { TheVeskApp().ShowHelpTopic(1, kDefineTemplateId); });
  connect(m_allowListBox, &QCheckBox::toggled, m_listBox, &QWidget::setEnabled);
  connect(m_defaultBox, &QLineEdit::textChanged, this, &CDefinePromptDialog::OnDefaultChanged);
}

int CDefinePromptDialog::LoadFromMacro(const QString& text) {
  std::unique_ptr<CParsedFunction> call;
  try {
    call = CPromptParser(text, false).Parse();
  } catch (const CPromptParserException&) {
    return 0;
  }
  if (!call) return 0;
  const auto& params = call->GetParams();
  // Three parameters are prompt, default and type; four have the list before the type. Each return
  // of 0 comes before any member is changed.
  if (params.size() != 3 && params.size() != 4) return 0;
  m_strPrompt = DefineParamText(*params[0]);
  m_strDefault = DefineParamText(*params[1]);
  if (params.size() == 4) {
    // LIST("Oslo", "Rome") becomes the text Oslo, line break, Rome, line break. A third parameter
    // that is no function, or one without values, does not tick the box.
    if (params[2]->kind == FunctionParam::kFunction && !params[2]->function->GetParams().empty()) {
      m_bAllowList = true;
      for (const auto& choice : params[2]->function->GetParams()) m_strList += DefineParamText(*choice) + "\r\n";
    }
    m_strDataType = DefineParamText(*params[3]);
  } else {
    m_strDataType = DefineParamText(*params[2]);
  }
  m_loaded = true;
  // Before the first show the values just wait in the members, and showEvent transfers them.
  if (m_shown) {
    m_strDefault = m_strDefault.trimmed();
    TransferToControls();
  }
  return 1;
}

void CDefinePromptDialog::TransferToControls() {
  m_promptBox->setText(m_strPrompt);
  m_defaultBox->setText(m_strDefault);
  m_allowListBox->setChecked(m_bAllowList);
  m_listBox->setPlainText(m_strList);
  // Needed besides the toggled connection, which stays silent when the check box already had this
  // state.
  m_listBox->setEnabled(m_bAllowList);
  int type = m_typeBox->findText(QStringLiteral("String"));
  // The first type that starts with the macro's word wins, in any letter case: "num" picks Number,
  // and an unknown word leaves String. An empty word must be skipped, because every text starts
  // with it and Date would be picked.
  if (!m_strDataType.isEmpty())
    for (int i = 0; i < m_typeBox->count(); ++i)
      if (m_typeBox->itemText(i).startsWith(m_strDataType, Qt::CaseInsensitive)) {
        type = i;
        break;
      }
  m_typeBox->setCurrentIndex(type);
  // Set here as well as in OnDefaultChanged: putting an empty default into an empty box changes no
  // text, so no signal would arrive to disable OK.
  m_okButton->setEnabled(!m_strDefault.trimmed().isEmpty());
}

void CDefinePromptDialog::showEvent(QShowEvent* event) {
  // Only the first show fills the controls; showing the dialog again keeps what the user has
  // typed.
  if (!m_shown) {
    m_shown = true;
    if (!m_loaded) m_strPrompt = LoadResourceString(kDefineNewPromptText);
    TransferToControls();
  }
  QDialog::showEvent(event);
}

void CDefinePromptDialog::OnDefaultChanged() {
  // A default of blanks alone counts as empty and disables OK.
  m_strDefault = m_defaultBox->text().trimmed();
  m_okButton->setEnabled(!m_strDefault.isEmpty());
}

void CDefinePromptDialog::ShowMessage(const QString& text) {
  QMessageBox::warning(this, TheVeskApp().GetAppName(), text);
}

QStringList CDefinePromptDialog::ListValues() const {
  QStringList values;
  // The pair \r\n stands first in the pattern so that it counts as one break. Split in two, it
  // would leave an empty line after the first value, and the loop would stop there.
  for (const QString& line : m_strList.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    const QString value = line.trimmed();
    // Oslo, an empty line and Rome therefore yield Oslo alone.
    if (value.isEmpty()) break;
    values << value;
  }
  return values;
}

void CDefinePromptDialog::accept() {
  m_strPrompt = m_promptBox->text();
  // The default is trimmed as the list values are, so the comparison further down is not upset by
  // blanks; the prompt keeps its blanks.
  m_strDefault = m_defaultBox->text().trimmed();
  m_bAllowList = m_allowListBox->isChecked();
  m_strList = m_listBox->toPlainText();
  m_strDataType = m_typeBox->currentText();
  for (QLineEdit* box : {m_promptBox, m_defaultBox})
    if (box->text().isEmpty()) {
      ShowMessage(LoadResourceString(kDefineTooShortText).arg(QStringLiteral("1")));
      box->setFocus();
      return;
    }
  // Only dates are checked against their type; a Number default is taken as typed.
  if (m_strDataType.compare(QLatin1StringView("Date"), Qt::CaseInsensitive) == 0 &&
      !FormatPromptValue(m_strDataType, m_strDefault)) {
    ShowMessage(LoadResourceString(kDefineInvalidDateText));
    m_defaultBox->setFocus();
    return;
  }
  QString macro = QStringLiteral("PROMPT(") + DefineQuoted(m_strPrompt) + QStringLiteral(", ") + DefineQuoted(m_strDefault);
  const QStringList values = m_bAllowList ? ListValues() : QStringList();
  // With Oslo as default and Oslo and Rome as values this yields PROMPT("City?", "Oslo",
  // LIST("Oslo", "Rome"), String). A ticked box over an empty list writes no LIST at all. A list
  // text of blank lines has no values, so the default is not found and OK is refused.
  if (m_bAllowList && !m_strList.isEmpty()) {
    QStringList quoted;
    for (const QString& value : values) quoted << DefineQuoted(value);
    macro += QStringLiteral(", LIST(") + quoted.join(QStringLiteral(", "));
    // The comparison is exact: a default in another letter case is not one
    // of the values.
    if (!values.contains(m_strDefault)) {
      ShowMessage(LoadResourceString(kDefineNotInListText).arg(m_strDefault));
      return;
    }
    macro += QStringLiteral("), ");
  } else {
    macro += QStringLiteral(", ");
  }
  // The type is written without quotes, unlike the other items.
  m_strMacro = macro + m_strDataType + u')';
  QDialog::accept();
}

}  // namespace vorrel
