#pragma once

// The base of the wizard's six steps: the links to the connection and to
// the query's field list, the step's large heading, and the common Finish
// handling, which lets the data source check the finished statement.

#include "querywizard/sql_field.h"
#include "querywizard/sql_table.h"

#include <QWizardPage>

namespace vorrel {

class CDatabaseOpen;
class CODBCSession;

class CDataSourcePropertyBase : public QWizardPage {
  Q_OBJECT

 public:
  // pageId is the step's template id (also its help context); the ids of
  // the sheet caption and the heading the step shows.
  CDataSourcePropertyBase(int pageId, int captionId, int headingId, QWidget* parent = nullptr);

  virtual void SetSession(CODBCSession* session) { m_pSession = session; }
  virtual void SetContext(CSQLTables* tables, CSQLFields* fields);
  // Forgets what the step holds of the last run; the base holds nothing.
  virtual void ResetPage() {}
  // A notification from another step through the sheet; the base knows none.
  virtual void OnWizardNotify(int code, qintptr argument);
  // Entering the step; the base asks the sheet for Back and Next.
  virtual void OnSetActive();
  // Next: false keeps the wizard on the step.
  virtual bool OnWizardNext() { return true; }
  // Back, as the wizard leaves the step for the one before.
  virtual void OnWizardBack() {}
  // Finish: false keeps the wizard open. The base lets the data source
  // check the statement.
  virtual bool OnWizardFinish();

  CODBCSession* GetSession() const { return m_pSession; }
  int GetPageId() const { return m_nPageId; }
  QString GetCaption() const;

  // The sheet calls OnSetActive on every entry, backwards too.
  void initializePage() override {}
  bool validatePage() override { return OnWizardNext(); }

 protected:
  CDatabaseOpen* GetSheet() const;
  // The step's introduction under its heading, over a sunken line.
  void AddIntroduction(int textId);

  CODBCSession* m_pSession = nullptr;
  CSQLTables* m_pTables = nullptr;
  CSQLFields* m_pFields = nullptr;
  int m_nPageId = 0;

 private:
  int m_captionId = 0;
};

}  // namespace vorrel
