/*
 * Lists the ODBC data sources, starts the administrator program when one must be defined, and
 * connects to the chosen source on Next. The list is filled on the first entry and again when the
 * administrator ends. Each item carries a mark that says whether it may be opened, and
 * UpdateButtons turns the mark into the state of Next. The last source name and the session's
 * reload flag decide together whether Next keeps the open connection, reconnects or starts afresh.
 */
#include "querywizard/ui/data_source_selection.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/load_status_dialog.h"
#include "querywizard/ui/wait_cursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kNoSourceChosenText = 3135;
constexpr int kNoSourcesDefinedText = 3168;
constexpr int kAdministratorText = 5006;
constexpr int kOtherAdministratorText = 5005;
constexpr int kNoAdministratorText = 5007;
constexpr int kSourceIntroText = 4072;
constexpr int kSourceQuestionText = 4073;
constexpr int kAddSourceText = 4074;
constexpr int kSourcePageId = 4050;
constexpr int kSourceCaptionText = 4060;
constexpr int kSourceHeadingText = 4066;
constexpr int kSourceDataRole = Qt::UserRole;

}  // namespace

CDataSourceSelection::CDataSourceSelection(QWidget* parent)
    : CDataSourcePropertyBase(kSourcePageId, kSourceCaptionText, kSourceHeadingText, parent) {
  // The base constructor made this layout as a QVBoxLayout, which the cast relies on.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  AddIntroduction(kSourceIntroText);
  auto* grid = new QGridLayout;
  auto* question = new QLabel(LoadResourceString(kSourceQuestionText), this);
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(question, 0, 0, 2, 1);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("dataSources"));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSortingEnabled(true);
  grid->addWidget(m_list, 0, 1);
  m_addButton = new QPushButton(LoadResourceString(kAddSourceText), this);
  m_addButton->setObjectName(QStringLiteral("addDataSource"));
  grid->addWidget(m_addButton, 1, 1, Qt::AlignLeft);
  layout->addLayout(grid, 1);

  connect(m_addButton, &QPushButton::clicked, this, &CDataSourceSelection::OnAddDataSource);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CDataSourceSelection::UpdateButtons);
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
    // next() has QWizard validate the page first, so a double click goes through OnWizardNext just
    // as the button does.
    if (CDatabaseOpen* sheet = GetSheet()) sheet->next();
  });
}

int CDataSourceSelection::ListDataSources() {
  m_list->clear();
  if (!m_pSession) return 0;
  DataSourcePair pair;
  for (SQLSMALLINT result = m_pSession->GetFirstDataSource(pair); result == SQL_SUCCESS;
       result = m_pSession->GetNextDataSource(pair)) {
    // An item made with the list as its parent is inserted at once and owned by it. As new items
    // start as usable, listing again also clears earlier marks of failure.
    auto* item = new QListWidgetItem(pair.name, m_list);
    item->setData(kSourceDataRole, kSourceUsable);
  }
  return m_list->count();
}

int CDataSourceSelection::FillDataSourceList() {
  // The question comes back as long as the list is empty and no administrator is running, for
  // instance after the program could not be started. Declining it, or having no notice to ask
  // with, leaves the loop.
  while (ListDataSources() == 0) {
    CDatabaseOpen* sheet = GetSheet();
    UserNotice* notice = sheet ? sheet->GetNotice() : nullptr;
    if (!notice || !notice->AskYesNo(LoadResourceString(kNoSourcesDefinedText))) {
      // Declining ends the wizard as cancelled, once its window runs.
      if (sheet) QMetaObject::invokeMethod(sheet, &QDialog::reject, Qt::QueuedConnection);
      return 0;
    }
    OnAddDataSource();
    // The administrator runs on; the list is filled again when it ends.
    if (m_administrator) return 0;
  }
  return m_list->count();
}

void CDataSourceSelection::OnAddDataSource() {
  // The pointer also serves as the sign that the administrator is running, so a second start is
  // ignored.
  if (m_administrator) return;
  QString program;
  // The two program names are tried in turn, and the first one found on the search path is used.
  for (int id : {kAdministratorText, kOtherAdministratorText}) {
    program = QStandardPaths::findExecutable(LoadResourceString(id));
    if (!program.isEmpty()) break;
  }
  CDatabaseOpen* sheet = GetSheet();
  if (program.isEmpty()) {
    if (sheet) sheet->ShowMessage(LoadResourceString(kNoAdministratorText));
    return;
  }
  m_administrator = new QProcess(this);
  m_administrator->setProgram(program);
  connect(m_administrator, &QProcess::finished, this, [this] {
    // The process is still sending its signal here, so it is deleted later. The pointer is cleared
    // before the list is filled, because FillDataSourceList may need to start the administrator
    // again.
    m_administrator->deleteLater();
    m_administrator = nullptr;
    m_addButton->setEnabled(true);
    if (CDatabaseOpen* owner = GetSheet()) {
      owner->raise();
      owner->activateWindow();
    }
    setFocus();
    FillDataSourceList();
    UpdateButtons();
  });
  m_administrator->start();
  // A process that fails to start does not send finished, so the cleanup of the handler above must
  // be done here.
  if (!m_administrator->waitForStarted()) {
    delete m_administrator;
    m_administrator = nullptr;
    return;
  }
  // The button stays off while the administrator runs.
  m_addButton->setEnabled(false);
}

void CDataSourceSelection::UpdateButtons() {
  CDatabaseOpen* sheet = GetSheet();
  if (!sheet) return;
  const QListWidgetItem* item = m_list->currentItem();
  // A current item need not be selected, so both are tested. A source marked as failed leaves Next
  // disabled until another is chosen or the list is filled again.
  const bool usable = item && item->isSelected() && item->data(kSourceDataRole).toInt() == kSourceUsable;
  sheet->SetWizardButtons(usable ? kWizardNext : kWizardDisabledFinish);
}

void CDataSourceSelection::SelectLastDsn() {
  if (m_strLastDsn.isEmpty()) return;
  const QList<QListWidgetItem*> found = m_list->findItems(m_strLastDsn, Qt::MatchExactly);
  if (!found.isEmpty()) m_list->setCurrentItem(found.first());
}

void CDataSourceSelection::OnSetActive() {
  CDatabaseOpen* sheet = GetSheet();
  if (!m_filled) {
    // Filling happens on the first entry only. Later entries, such as coming back from the next
    // step, keep the selection and the marks.
    m_filled = true;
    FillDataSourceList();
    SelectLastDsn();
  }
  if (!sheet) return;
  const QListWidgetItem* item = m_list->currentItem();
  if (item && item->isSelected()) {
    UpdateButtons();
    return;
  }
  const bool reopen = m_pSession && !m_pSession->GetReloadFlag() && !m_strLastDsn.isEmpty();
  sheet->SetWizardButtons(reopen ? kWizardNext : kWizardDisabledFinish);
}

void CDataSourceSelection::StayAfterFailure(QListWidgetItem* item, bool markFailed) {
  // The mark must be set before OnSetActive, which reads it to work out the buttons.
  if (markFailed && item) item->setData(kSourceDataRole, kSourceFailed);
  OnSetActive();
}

bool CDataSourceSelection::OnWizardNext() {
  QListWidgetItem* item = m_list->currentItem();
  if (!item || !item->isSelected() || item->data(kSourceDataRole).toInt() != kSourceUsable || !m_pSession)
    return false;
  const QString dsn = item->text();
  // The case of the name does not matter: "Sales" after "SALES" is the same source. Another source
  // sets the reload flag to 1, which leads to a full reload below; the same one sets it to 0.
  if (dsn.compare(m_strLastDsn, Qt::CaseInsensitive) != 0) {
    m_pSession->SetReloadFlag(1);
    m_strLastDsn = dsn;
  } else {
    m_pSession->SetReloadFlag(0);
  }
  // The same source with its connection still open needs no work, so going back and forth does not
  // connect again.
  if (!m_pSession->GetReloadFlag() && m_pSession->IsOpen()) return true;
  CDatabaseOpen* sheet = GetSheet();
  // The tables' progress shows in a window of its own for this connect.
  CLoadStatusDialog status(this);
  m_pSession->SetStatusWindow(&status);
  // The guard is declared after the dialog and so runs before the dialog is destroyed, on every
  // way out. The session is thus not left with a pointer to a dead window.
  const auto statusGone = qScopeGuard([this] { m_pSession->SetStatusWindow(nullptr); });
  try {
    SQLSMALLINT result = 0;
    if (m_pSession->GetReloadFlag()) {
      m_pSession->Disconnect();
      // The other steps hear of the change after the old connection is closed and before the new
      // one is opened.
      if (sheet) sheet->NotifySteps(kWizardNotifyDataSourceChanged, 0);
      const WizardWaitCursor wait;
      result = m_pSession->Connect(m_strLastDsn, QString(), QString());
    } else {
      // The wait cursor lives only in this block, so it is gone before a message is shown.
      const WizardWaitCursor wait;
      m_pSession->Disconnect();
      result = m_pSession->Connect();
    }
    if (result == 100 || result == kConnectRaised || result == kConnectCancelled) {
      m_pSession->SetReloadFlag(1);
      m_pSession->Disconnect();
      // A cancelled connect leaves the source usable for another try; the other two results mark
      // it as failed.
      StayAfterFailure(item, result != kConnectCancelled);
      return false;
    }
    if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO) m_pSession->ThrowLastError();
  } catch (const CSQLException& e) {
    if (sheet) sheet->ShowMessage(e.m_strError);
    // With the name forgotten, the next attempt counts as a new source and takes the full reload
    // path.
    m_strLastDsn.clear();
    m_pSession->SetReloadFlag(1);
    StayAfterFailure(item, true);
    return false;
  }
  return true;
}

}  // namespace vorrel
