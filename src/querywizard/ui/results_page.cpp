/*
 * Shows the command text for a last edit and can write it to a file when the wizard finishes.
 * m_strSyntax and m_strFileName hold the state, and the two Transfer methods copy it to and from
 * the boxes, so edits must be read back before the members are used. An empty m_strSyntax means
 * that the text has to be built, which OnSetActive leaves to the sheet; change notifications and
 * the Back button empty it for that purpose.
 */
#include "querywizard/ui/results_page.h"

#include "engine/platform/string_table.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/vesk_app.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kResultsPageId = 4054;
constexpr int kResultsCaptionText = 4065;
constexpr int kResultsHeadingText = 4071;
constexpr int kResultsIntroText = 4083;
constexpr int kSaveGroupText = 4084;
constexpr int kBrowseText = 4085;
constexpr int kSaveAsTitleText = 4086;
constexpr int kQueryFileFilterText = 4087;
constexpr int kFileExistsText = 5034;
}  // namespace

CResultsPage::CResultsPage(QWidget* parent)
    : CDataSourcePropertyBase(kResultsPageId, kResultsCaptionText, kResultsHeadingText, parent) {
  // The cast relies on the base class having installed a QVBoxLayout in its constructor.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->addWidget(new QLabel(LoadResourceString(kResultsIntroText), this));
  m_syntaxBox = new QPlainTextEdit(this);
  m_syntaxBox->setObjectName(QStringLiteral("syntax"));
  m_syntaxBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_syntaxBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(m_syntaxBox, 1);
  auto* group = new QGroupBox(LoadResourceString(kSaveGroupText), this);
  auto* row = new QHBoxLayout(group);
  m_fileNameBox = new QLineEdit(group);
  m_fileNameBox->setObjectName(QStringLiteral("queryFileName"));
  m_browseButton = new QPushButton(LoadResourceString(kBrowseText), group);
  m_browseButton->setObjectName(QStringLiteral("browse"));
  row->addWidget(m_fileNameBox, 1);
  row->addWidget(m_browseButton);
  layout->addWidget(group);
  connect(m_browseButton, &QPushButton::clicked, this, &CResultsPage::OnBrowse);
}

void CResultsPage::showEvent(QShowEvent* event) {
  CDataSourcePropertyBase::showEvent(event);
  if (m_initialised) return;
  // Set before the connect, so the attempt is made once and a failed one is not repeated on a
  // later show.
  m_initialised = true;
  // A wizard opened on a stored query starts here and connects again to
  // the query's data source; a failure shows at Finish.
  if (!m_pSession || m_pSession->IsOpen()) return;
  try {
    m_pSession->ClearTables();
    m_pSession->Connect(m_pSession->GetDsn(), m_pSession->GetUserId(), m_pSession->GetPassword());
  } catch (const CSQLException&) {
  }
  // The password given at the login goes, hidden, into the stored text.
  if (CDatabaseOpen* sheet = GetSheet(); sheet && m_pSession->IsOpen()) {
    sheet->RefreshCommandPassword();
    // The box holds its own copy of the text and has to be filled again from m_strSyntax.
    TransferToControls();
  }
}

// Clears the members only; the boxes keep their text until TransferToControls runs or, as in
// OnWizardBack, they are cleared too.
void CResultsPage::ResetPage() {
  m_strSyntax.clear();
  m_strFileName.clear();
  m_nOutputMode = kOutputCommand;
}

void CResultsPage::OnWizardNotify(int code, qintptr) {
  // A changed selection, join or criterion: the next entry builds the
  // text again.
  if (code >= kFirstWizardNotifyCode && code <= kFirstWizardNotifyCode + 5) m_strSyntax.clear();
}

void CResultsPage::TransferToControls() {
  m_syntaxBox->setPlainText(m_strSyntax);
  m_fileNameBox->setText(m_strFileName);
}

void CResultsPage::TransferFromControls() {
  // The box keeps bare line feeds; the command's lines end as the built
  // text's do.
  m_strSyntax = m_syntaxBox->toPlainText();
  // Pairs of CR and LF are reduced to LF first; otherwise the next line would turn "a\r\nb" into
  // "a\r\r\nb".
  m_strSyntax.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_strSyntax.replace(u'\n', QStringLiteral("\r\n"));
  m_strFileName = m_fileNameBox->text();
}

void CResultsPage::OnSetActive() {
  CDatabaseOpen* sheet = GetSheet();
  // A text already present, such as one given through SetSyntax, is shown as it stands.
  if (m_strSyntax.isEmpty() && sheet) sheet->BuildSyntax(m_strSyntax);
  TransferToControls();
  if (sheet) sheet->SetWizardButtons(kWizardBack | kWizardFinish);
}

void CResultsPage::OnWizardBack() {
  // An edit of the text is lost: the next visit builds it afresh.
  ResetPage();
  m_syntaxBox->clear();
  m_fileNameBox->clear();
}

void CResultsPage::OnBrowse() {
  const QString name = m_saveNameQuestion
                           ? m_saveNameQuestion()
                           : QFileDialog::getSaveFileName(this, LoadResourceString(kSaveAsTitleText), QString(),
                                                          LoadResourceString(kQueryFileFilterText));
  if (name.isEmpty()) return;
  // Takes the user's edits into the members first, since TransferToControls below rewrites both
  // boxes and would drop them.
  TransferFromControls();
  m_strFileName = name;
  if (QFileInfo(name).suffix().isEmpty()) m_strFileName += QStringLiteral(".opq");
  TransferToControls();
}

bool CResultsPage::OnWizardFinish() {
  TransferFromControls();
  CDatabaseOpen* sheet = GetSheet();
  if (!m_strFileName.isEmpty()) {
    // Only the last part of the path is tested, so "my.dir/orders" still becomes
    // "my.dir/orders.opq", while "orders.txt" is kept.
    if (!QFileInfo(m_strFileName).fileName().contains(u'.')) m_strFileName += QStringLiteral(".opq");
    bool save = true;
    // Yes overwrites the file, No finishes without saving, and Cancel keeps the wizard on this
    // page with the focus in the name box.
    if (QFileInfo::exists(m_strFileName)) {
      const auto answer =
          QMessageBox::question(this, TheVeskApp().GetAppName(), LoadResourceString(kFileExistsText),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
      if (answer == QMessageBox::Cancel) {
        m_fileNameBox->setFocus();
        return false;
      }
      save = answer == QMessageBox::Yes;
    }
    if (save && sheet) sheet->SaveQueryFile(m_strFileName);
  }
  return CDataSourcePropertyBase::OnWizardFinish();
}

}  // namespace vorrel
