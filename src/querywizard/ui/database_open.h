#pragma once

// The query wizard: a wizard sheet of six steps over one ODBC connection,
// the list of fields to retrieve and the variable names the steps share.
// It turns the steps' state into the data-capture command text and its
// VARIABLE LABELS command.

#include "querywizard/command_text.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_field.h"

#include <QWizard>

#include <memory>

namespace vorrel {

class CDataSourcePropertyBase;
class LoginPrompt;
class QueryArchive;
class UserNotice;

// The buttons a step asks the sheet for.
inline constexpr int kWizardBack = 0x1;
inline constexpr int kWizardNext = 0x2;
inline constexpr int kWizardFinish = 0x4;
inline constexpr int kWizardDisabledFinish = 0x8;

// The codes steps send each other through the sheet.
inline constexpr int kFirstWizardNotifyCode = 1825;
inline constexpr int kLastWizardNotifyCode = 1831;

class CDatabaseOpen : public QWizard {
  Q_OBJECT

 public:
  // The pages: the data source, Select Data, relationships, limits,
  // variables and results.
  enum Step { kDataSourceStep = 0, kSelectDataStep, kJoinsStep, kWhereStep, kVariablesStep, kResultsStep };
  static constexpr int kStepCount = 6;

  CDatabaseOpen(int captionId, QWidget* parent, int startPage);
  ~CDatabaseOpen() override;

  // The stored text of the Results step when it has one, else a new one.
  void GetCommandText(QString& out);
  // Joins of the relationships step, shown or not.
  int GetTotalJoinCount() const;
  // Outer joins become inner joins when the query holds more than two tables.
  void ConvertOuterJoinsIfManyTables();
  // Writes the query file of the wizard; 0 in every case (a file that
  // cannot be written is left as it was).
  int SaveQueryFile(const QString& path);
  // Writes the wizard into a query file, or reads one into this new
  // wizard; damaged bytes raise ArchiveError.
  void Serialize(QueryArchive& ar);
  // A wizard on Results with the query file's contents; null, after the
  // message, for a file that cannot be read as one. A file that cannot be
  // opened gives an empty wizard.
  static CDatabaseOpen* LoadQueryFile(const QString& path, QWidget* parent);
  // Puts the connection's password, hidden, back into the stored command
  // text (after a reconnect asked for it).
  void RefreshCommandPassword();
  int BuildSyntax(QString& out);
  QString GetVariableLabels() const { return m_strVariableLabels; }
  CODBCSession* GetSession() { return m_session.get(); }
  CSQLFields& GetSelectedFields() { return m_selectedFields; }
  VariableNameMap& GetVariableNames() { return m_variableNames; }
  CDataSourcePropertyBase* GetStep(Step step) const { return m_steps[step]; }

  void SetWizardButtons(int flags);
  int GetWizardButtons() const { return m_buttons; }
  void ClearVariableNames();
  void SetFinishing(bool finishing) { m_finishing = finishing; }
  bool IsFinishing() const { return m_finishing; }
  // True for the output that the host runs as it stands (no comment).
  bool GetOutputMode() const;
  void SetConnectTextFlag() { m_connectTextFlag = 1; }
  int GetStartPage() const { return m_startPage; }

  // Releases the tables behind the selected fields and empties the list.
  void FreeModel();
  // After each run: the model released and every step reset.
  void ResetWizard();

  // Passes a step's notification on to the steps that act on it.
  void NotifySteps(int code, qintptr argument);

  // A message box titled with the application's name.
  void ShowMessage(const QString& text);
  UserNotice* GetNotice() const { return m_notice.get(); }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyWizardButtons();
  void OnCurrentIdChanged(int id);
  void OnBack();
  void OnHelp();
  void UpdateCaption();

  int m_connectTextFlag = 0;
  CSQLFields m_selectedFields;
  CDataSourcePropertyBase* m_steps[kStepCount] = {};
  std::unique_ptr<CODBCSession> m_session;
  std::unique_ptr<UserNotice> m_notice;
  std::unique_ptr<LoginPrompt> m_login;
  VariableNameMap m_variableNames;
  VariableNameMap m_secondNames;
  QString m_strVariableLabels;
  int m_passwordNumber = 0;
  int m_startPage = 0;
  bool m_finishing = false;
  int m_buttons = 0;
};

}  // namespace vorrel
