/*
 * Runs the wizard: it creates the session and the steps, hands them shared pointers to the model,
 * and routes buttons, notifications and help to the current step. The command text is put together
 * from what the steps deliver, unless the results step already holds a text. Saving and loading
 * share one Serialize, which moves the steps' values through a record in either direction. Steps
 * ask for buttons through flags kept here, and these are applied again whenever the page changes,
 * since QWizard sets its buttons by its own rules.
 */
#include "querywizard/ui/database_open.h"

#include "engine/platform/archive.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"
#include "querywizard/hidden_passwords.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_file.h"
#include "querywizard/query_strings.h"
#include "querywizard/sql_table.h"
#include "querywizard/ui/data_source_property_base.h"
#include "querywizard/ui/data_source_selection.h"
#include "querywizard/ui/define_variables.h"
#include "querywizard/ui/join_editor.h"
#include "querywizard/ui/joins_page.h"
#include "querywizard/ui/login_dialog.h"
#include "querywizard/ui/results_page.h"
#include "querywizard/ui/table_select.h"
#include "querywizard/ui/where_grid.h"
#include "querywizard/ui/where_page.h"
#include "querywizard/ui/wizard_notice.h"
#include "querywizard/vesk_app.h"

#include <QAbstractButton>
#include <QFile>
#include <QApplication>
#include <QSet>

namespace vorrel {

CDatabaseOpen::CDatabaseOpen(int captionId, QWidget* parent, int startPage)
    : QWizard(parent),
      m_session(std::make_unique<CODBCSession>()),
      m_notice(std::make_unique<CWizardNotice>(this)),
      m_login(std::make_unique<CLoginDialog>(this)),
      m_startPage(startPage) {
  setWindowTitle(LoadResourceString(captionId));
  setWizardStyle(QWizard::ClassicStyle);
  setOptions(QWizard::HaveHelpButton | QWizard::HaveFinishButtonOnEarlyPages | QWizard::NoBackButtonOnStartPage);
  // Finish stands where Next would stand alone, Back and Next left of it.
  setButtonLayout({QWizard::HelpButton, QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
                   QWizard::FinishButton, QWizard::CancelButton});
  // The session gets plain pointers to the notice and the login prompt, which this object owns.
  // The destructor takes them back before the members are destroyed.
  m_session->SetNotice(m_notice.get());
  m_session->SetLoginPrompt(m_login.get());
  m_steps[kDataSourceStep] = new CDataSourceSelection;
  auto* select = new CTableSelect;
  // Both steps work on the same two maps of this object, so names entered in one are seen by the
  // other. The maps must stay where they are as long as the steps live.
  select->SetVariableMaps(&m_variableNames, &m_secondNames);
  m_steps[kSelectDataStep] = select;
  m_steps[kJoinsStep] = new CJoinsPage;
  m_steps[kWhereStep] = new CWherePage;
  auto* variables = new CDefineVariables;
  variables->SetVariableMaps(&m_variableNames, &m_secondNames);
  m_steps[kVariablesStep] = variables;
  m_steps[kResultsStep] = new CResultsPage;
  // The page id is the index into m_steps, which the Next test in ApplyWizardButtons and the start
  // page depend on. The wizard owns the pages from here on.
  for (int i = 0; i < kStepCount; ++i) setPage(i, m_steps[i]);
  for (CDataSourcePropertyBase* step : m_steps) step->SetSession(m_session.get());
  // The steps get the session's own table list, not a copy, so they see the tables it reads later.
  auto* catalog = const_cast<CSQLTables*>(&m_session->GetTables());
  for (CDataSourcePropertyBase* step : m_steps) step->SetContext(catalog, &m_selectedFields);
  // A start page of 0 or one out of range leaves QWizard's own start, the page with the lowest id.
  if (startPage > 0 && startPage < kStepCount) setStartId(startPage);
  connect(this, &QWizard::helpRequested, this, &CDatabaseOpen::OnHelp);
  connect(this, &QWizard::currentIdChanged, this, &CDatabaseOpen::OnCurrentIdChanged);
  // Back lets the step leave first (it may empty the selection or
  // disconnect) and then goes to the step before.
  QAbstractButton* back = button(QWizard::BackButton);
  // This removes QWizard's own connection to the button; otherwise one click would go back twice.
  back->disconnect(this);
  connect(back, &QAbstractButton::clicked, this, &CDatabaseOpen::OnBack);
}

CDatabaseOpen::~CDatabaseOpen() {
  // The model is released while the session still exists, because its tables are part of it.
  FreeModel();
  m_session->SetNotice(nullptr);
  m_session->SetLoginPrompt(nullptr);
}

void CDatabaseOpen::GetCommandText(QString& out) {
  const auto* results = static_cast<const CResultsPage*>(m_steps[kResultsStep]);
  // A text held by the results step wins over the built one. In that case BuildSyntax does not
  // run, and m_strVariableLabels stays as it was.
  if (!results->GetSyntax().isEmpty()) out = results->GetSyntax();
  else BuildSyntax(out);
}

// The caption of a wizard made for a stored query.
constexpr int kStoredQueryCaptionText = 3144;

int CDatabaseOpen::SaveQueryFile(const QString& path) {
  // The whole query is first written to memory, so an error while serializing leaves the file on
  // disk untouched.
  Archive archive;
  QueryArchive ar(archive);
  Serialize(ar);
  // Through a temporary file: a failed write leaves the old file whole.
  WriteWholeFile(path, archive.Data());
  return 0;
}

void CDatabaseOpen::Serialize(QueryArchive& ar) {
  auto* source = static_cast<CDataSourceSelection*>(m_steps[kDataSourceStep]);
  CJoinEditor* joins = static_cast<CJoinsPage*>(m_steps[kJoinsStep])->GetJoinEditor();
  auto* where = static_cast<CWherePage*>(m_steps[kWhereStep]);
  auto* variables = static_cast<CDefineVariables*>(m_steps[kVariablesStep]);
  auto* results = static_cast<CResultsPage*>(m_steps[kResultsStep]);
  QueryStepRecords steps;
  // When storing, the steps' values are collected before the record is written. When reading, they
  // are handed out only after the whole record was read, so a read that throws leaves these step
  // values unchanged.
  if (ar.IsStoring()) {
    steps.dataSource = source->GetLastDsn();
    steps.joinDoubleBuffer = joins->GetDoubleBuffer();
    steps.criteria = where->GetCriteriaText();
    steps.criteriaCells = where->GetGrid()->GetCellBlock();
    steps.refillVariables = variables->GetRefill();
    steps.variableCells = variables->GetGrid()->GetCellBlock();
    steps.variableNames = m_variableNames;
    steps.secondNames = m_secondNames;
    steps.commandText = results->GetSyntax();
    steps.outputMode = results->GetOutputMode();
    steps.queryFileName = results->GetFileName();
  }
  SerializeQueryFile(ar, *m_session, m_selectedFields, *joins, steps);
  if (ar.IsStoring()) return;
  source->SetLastDsn(steps.dataSource);
  joins->SetDoubleBuffer(steps.joinDoubleBuffer);
  where->SetCriteriaText(steps.criteria);
  where->GetGrid()->SetStoredCells(steps.criteriaCells);
  variables->SetRefill(steps.refillVariables);
  variables->GetGrid()->SetStoredCells(steps.variableCells);
  // The maps are assigned in place, as the steps hold pointers to them.
  m_variableNames = steps.variableNames;
  m_secondNames = steps.secondNames;
  results->SetSyntax(steps.commandText);
  results->SetOutputMode(steps.outputMode);
  results->SetFileName(steps.queryFileName);
  // This must follow SetSyntax, since it rewrites the text that the results step now holds.
  RefreshCommandPassword();
}

void CDatabaseOpen::RefreshCommandPassword() {
  auto* results = static_cast<CResultsPage*>(m_steps[kResultsStep]);
  QString text = results->GetSyntax();
  if (text.isEmpty()) return;
  // The order matters: the password is put back with the session's value first, and the text is
  // then hidden again with this wizard's m_passwordNumber, the same number BuildSyntax passes on.
  RestorePassword(text, m_session->GetPassword());
  HidePassword(text, m_passwordNumber);
  results->SetSyntax(text);
}

CDatabaseOpen* CDatabaseOpen::LoadQueryFile(const QString& path, QWidget* parent) {
  // The wizard opens on the results step, and a start page other than 0 keeps Finish available
  // throughout. The caller owns the wizard returned.
  auto wizard = std::make_unique<CDatabaseOpen>(kStoredQueryCaptionText, parent, kResultsStep);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return wizard.release();
  Archive archive(file.readAll());
  try {
    QueryArchive ar(archive);
    wizard->Serialize(ar);
  } catch (const ArchiveError& error) {
    wizard->ShowMessage(LoadResourceString(qwstr::kQueryFileDamaged).arg(path, QString::fromUtf8(error.what())));
    // Null tells the caller that the record was damaged and the message was already shown; the
    // half-read wizard is destroyed here. A file that cannot be opened gives a wizard with nothing
    // loaded instead.
    return nullptr;
  }
  return wizard.release();
}

int CDatabaseOpen::GetTotalJoinCount() const {
  return static_cast<const CJoinsPage*>(m_steps[kJoinsStep])->GetTotalJoinCount();
}

void CDatabaseOpen::ConvertOuterJoinsIfManyTables() {
  static_cast<CJoinsPage*>(m_steps[kJoinsStep])->ConvertOuterJoinsIfManyTables();
}

int CDatabaseOpen::BuildSyntax(QString& out) {
  QString selectList;
  // The select list, the join clauses and the criteria come from three different steps and meet in
  // BuildCommandText, so the text reflects what the steps hold at this moment.
  static_cast<CTableSelect*>(m_steps[kSelectDataStep])->AppendSelectList(selectList);
  // The relationships step gives FROM (the outer-join escapes, or every
  // table) and the join conditions of WHERE.
  QString joinConditions, fromText;
  static_cast<CJoinsPage*>(m_steps[kJoinsStep])->BuildJoinClauses(m_session.get(), joinConditions, fromText);
  QString criteria;
  static_cast<CWherePage*>(m_steps[kWhereStep])->GetCriteria(criteria);
  out = BuildCommandText(m_session->GetFullConnectString(), selectList, fromText, joinConditions, criteria,
                         m_passwordNumber);
  // The labels are rebuilt together with the command, so that they match its fields and names.
  m_strVariableLabels = BuildVariableLabels(m_selectedFields, m_variableNames);
  return 0;
}

void CDatabaseOpen::SetWizardButtons(int flags) {
  // The flags are kept because ApplyWizardButtons needs them again after page changes and on
  // showing.
  m_buttons = flags;
  ApplyWizardButtons();
}

void CDatabaseOpen::ApplyWizardButtons() {
  // The sheet's own flags, not the pages' completeness, say what is
  // enabled; a sheet opened on a later step offers Finish at once.
  if (QAbstractButton* back = button(QWizard::BackButton)) back->setEnabled(m_buttons & kWizardBack);
  // Next stays off on the last step even when its flag is set, as no page follows.
  if (QAbstractButton* next = button(QWizard::NextButton))
    next->setEnabled((m_buttons & kWizardNext) && currentId() + 1 < kStepCount);
  if (QAbstractButton* finish = button(QWizard::FinishButton)) {
    // In a wizard started on the first step, Finish is hidden unless one of its two flags is set;
    // kWizardDisabledFinish shows it greyed. With just kWizardBack and kWizardNext it is hidden,
    // but with a start page of 5 it is shown and enabled.
    const bool shown = m_startPage != 0 || (m_buttons & (kWizardFinish | kWizardDisabledFinish));
    finish->setVisible(shown);
    finish->setEnabled(shown && (m_startPage != 0 || (m_buttons & kWizardFinish)));
  }
}

void CDatabaseOpen::OnCurrentIdChanged(int id) {
  UpdateCaption();
  // The step sets its flags on every entry. The call after this one covers a step that does not,
  // by applying the last flags once more.
  if (auto* step = qobject_cast<CDataSourcePropertyBase*>(page(id))) step->OnSetActive();
  ApplyWizardButtons();
}

void CDatabaseOpen::OnBack() {
  // The step must be told while it is still the current page, so this comes before back().
  if (auto* step = qobject_cast<CDataSourcePropertyBase*>(currentPage())) step->OnWizardBack();
  back();
}

void CDatabaseOpen::UpdateCaption() {
  if (const auto* step = qobject_cast<const CDataSourcePropertyBase*>(currentPage()))
    setWindowTitle(step->GetCaption());
}

void CDatabaseOpen::showEvent(QShowEvent* event) {
  QWizard::showEvent(event);
  UpdateCaption();
  ApplyWizardButtons();
}

void CDatabaseOpen::ClearVariableNames() {
  // While the wizard is finishing, the names are still needed to build the command and its labels,
  // so a request to clear them is ignored.
  if (!m_finishing) m_variableNames.clear();
}

bool CDatabaseOpen::GetOutputMode() const {
  return static_cast<const CResultsPage*>(m_steps[kResultsStep])->IsCommandMode();
}

void CDatabaseOpen::FreeModel() { ReleaseQueryModel(m_selectedFields, m_session->GetTables()); }

void CDatabaseOpen::ResetWizard() {
  // The model goes first, and the steps are then reset with the maps already empty.
  FreeModel();
  m_strVariableLabels.clear();
  m_variableNames.clear();
  m_finishing = false;
  for (CDataSourcePropertyBase* step : m_steps) step->ResetPage();
  m_steps[kWhereStep]->ResetPage();
}

void CDatabaseOpen::NotifySteps(int code, qintptr argument) {
  // Codes outside the known range are dropped. The others reach five steps in this fixed order;
  // the data source step, which reports a change of source, is not among them.
  if (code < kFirstWizardNotifyCode || code > kLastWizardNotifyCode) return;
  for (Step step : {kWhereStep, kJoinsStep, kVariablesStep, kSelectDataStep, kResultsStep})
    m_steps[step]->OnWizardNotify(code, argument);
}

void CDatabaseOpen::OnHelp() {
  // Ctrl+Shift with Help opens the page about ODBC instead of the step's topic.
  const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
  if ((held & Qt::ControlModifier) && (held & Qt::ShiftModifier)) {
    TheVeskApp().ShowOdbcPage();
    return;
  }
  // The page id doubles as the help topic.
  if (const auto* step = qobject_cast<const CDataSourcePropertyBase*>(currentPage()))
    TheVeskApp().ShowHelpTopic(1, step->GetPageId());
}

void CDatabaseOpen::ShowMessage(const QString& text) { m_notice->ShowMessage(text); }

void CDatabaseOpen::done(int result) {
  if (result == QDialog::Accepted) {
    // Finish: the step checks the statement and may keep the wizard open.
    auto* step = qobject_cast<CDataSourcePropertyBase*>(currentPage());
    // A step that refuses leaves the wizard open, and the connection stays up so that the user can
    // correct the query and try again.
    if (step && !step->OnWizardFinish()) return;
    // QDialog's done is called directly, because QWizard's would validate the page first and so
    // run the step's OnWizardNext on Finish.
    QDialog::done(result);
  } else {
    // On cancelling, QWizard's version also resets its page history.
    QWizard::done(result);
  }
  // The connection closes with the window; its settings and tables stay
  // for the next run.
  try {
    // The window is already closing, so an error on disconnecting is swallowed and does not reach
    // the caller.
    m_session->Disconnect();
  } catch (...) {
  }
}

}  // namespace vorrel
