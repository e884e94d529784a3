/*
 * Asks for one value in a modal dialog and refuses OK while a date or number does not fit its
 * type. The asker picks a text box or a list; both share a base class that reads the control
 * through ControlValue, checks the text in accept and stores it raw. GetValue formats the stored
 * text for the statement, while the asker hands back the raw text.
 */
#include "querywizard/ui/prompt_dialogs.h"

#include "engine/platform/string_table.h"
#include "querywizard/vesk_app.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kPromptValueLength = 256;
constexpr int kEnterValueTitleText = 4088;
constexpr int kSelectValueTitleText = 4089;
constexpr int kEnterValueLabelText = 4090;
constexpr int kInvalidDateText = 5026;
constexpr int kInvalidNumberText = 5029;
constexpr int kStringValueTemplate = 4059;
constexpr int kListValueTemplate = 4060;

// Type names match in any case, so "date" and "DATE" both get the date check; a type other than
// Date or Number is accepted unchecked.
bool PromptTypeIs(const QString& type, const char* name) {
  return type.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

// The caller creates the value control first, as a child of the dialog; an empty prompt falls back
// to the standard label text.
QVBoxLayout* PromptLayout(QDialog* dialog, const QString& prompt, QWidget* valueControl) {
  auto* layout = new QVBoxLayout(dialog);
  auto* label = new QLabel(prompt.isEmpty() ? LoadResourceString(kEnterValueLabelText) : prompt, dialog);
  label->setObjectName(QStringLiteral("prompt"));
  label->setBuddy(valueControl);
  layout->addWidget(label);
  layout->addWidget(valueControl);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // QDialog::accept is virtual, so OK runs CPromptDialogBase::accept with its checks although the
  // base member is named here.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return layout;
}
}  // namespace

CPromptDialogBase::CPromptDialogBase(int templateId, QWidget* parent, const QString& value, const QString& dataType)
    : QDialog(parent), m_value(value), m_dataType(dataType) {
  setObjectName(QStringLiteral("prompt%1").arg(templateId));
}

void CPromptDialogBase::accept() {
  const QString value = ControlValue();
  // A date or number the statement could not take keeps the dialog open.
  if (PromptTypeIs(m_dataType, "Date") && !FormatPromptValue(m_dataType, value)) {
    QMessageBox::warning(this, TheVeskApp().GetAppName(), LoadResourceString(kInvalidDateText));
    return;
  }
  // An empty number passes unchecked, whereas an empty date goes through FormatPromptValue like
  // any other date.
  if (PromptTypeIs(m_dataType, "Number") && !value.isEmpty() && !FormatPromptValue(m_dataType, value)) {
    QMessageBox::warning(this, TheVeskApp().GetAppName(), LoadResourceString(kInvalidNumberText));
    return;
  }
  // Stored only after the checks, so a refused entry leaves the earlier value in place.
  m_value = value;
  QDialog::accept();
}

void CPromptDialogBase::GetValue(QString& out) const { out = FormatPromptValue(m_dataType, m_value).value_or(QString()); }

CPromptForStringValue::CPromptForStringValue(QWidget* parent, const QString& prompt, const QString& defaultValue,
                                             const QString& dataType)
    : CPromptDialogBase(kStringValueTemplate, parent, defaultValue, dataType) {
  setWindowTitle(LoadResourceString(kEnterValueTitleText));
  m_edit = new QLineEdit(defaultValue, this);
  m_edit->setObjectName(QStringLiteral("value"));
  // QLineEdit cuts a longer default to this length; the list dialog applies the same limit in
  // ControlValue.
  m_edit->setMaxLength(kPromptValueLength);
  PromptLayout(this, prompt, m_edit);
}

QString CPromptForStringValue::ControlValue() const { return m_edit->text(); }

CPromptForListValue::CPromptForListValue(QWidget* parent, const QString& prompt, const QString& defaultValue,
                                         const QStringList& choices, const QString& dataType)
    : CPromptDialogBase(kListValueTemplate, parent, defaultValue, dataType) {
  setWindowTitle(LoadResourceString(kSelectValueTitleText));
  m_combo = new QComboBox(this);
  m_combo->setObjectName(QStringLiteral("value"));
  m_combo->setEditable(false);
  QStringList sorted = choices;
  sorted.sort(Qt::CaseInsensitive);
  m_combo->addItems(sorted);
  // The default is picked when a choice equals it as a whole, in any case;
  // otherwise nothing is, and OK gives no value.
  m_combo->setCurrentIndex(m_combo->findText(defaultValue, Qt::MatchFixedString));
  PromptLayout(this, prompt, m_combo);
}

QString CPromptForListValue::ControlValue() const { return m_combo->currentText().left(kPromptValueLength); }

bool CPromptDialogAsker::AskValue(const QString& prompt, const QString& type, const QStringList& choices,
                                  QString& value) {
  std::unique_ptr<CPromptDialogBase> dialog;
  if (choices.isEmpty()) dialog = std::make_unique<CPromptForStringValue>(m_parent, prompt, value, type);
  else dialog = std::make_unique<CPromptForListValue>(m_parent, prompt, value, choices, type);
  // On Cancel the caller's value, which also served as the default, is left untouched.
  if (dialog->exec() != QDialog::Accepted) return false;
  value = dialog->GetRawValue();
  return true;
}

ScopedPromptDialogs::ScopedPromptDialogs(QWidget* parent) : m_asker(parent) { SetPromptValueAsker(&m_asker); }

// Leaves no asker installed rather than bringing back an earlier one, so two of these objects
// should not overlap.
ScopedPromptDialogs::~ScopedPromptDialogs() { SetPromptValueAsker(nullptr); }

}  // namespace vorrel
