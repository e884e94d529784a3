/*
 * Lays out what the wizard's steps have in common and gives them default answers to the sheet's
 * calls. On Finish it has the sheet build the command, cuts the statement out of it and runs that
 * on the session; the result decides whether the wizard may close. The session, table list and
 * field list are borrowed pointers that are set after construction, so the constructor cannot use
 * them.
 */
#include "querywizard/ui/data_source_property_base.h"

#include "engine/platform/string_table.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/database_open.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kStepSelectText = 3166;
}  // namespace

CDataSourcePropertyBase::CDataSourcePropertyBase(int pageId, int captionId, int headingId, QWidget* parent)
    : QWizardPage(parent), m_nPageId(pageId), m_captionId(captionId) {
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(LoadResourceString(headingId), this);
  heading->setObjectName(QStringLiteral("heading"));
  // The heading at twice the dialog font's size.
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 2);
  font.setBold(true);
  heading->setFont(font);
  heading->setWordWrap(true);
  layout->addWidget(heading);
}

void CDataSourcePropertyBase::AddIntroduction(int textId) {
  auto* intro = new QLabel(LoadResourceString(textId), this);
  intro->setWordWrap(true);
  layout()->addWidget(intro);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout()->addWidget(line);
}

void CDataSourcePropertyBase::SetContext(CSQLTables* tables, CSQLFields* fields) {
  m_pTables = tables;
  m_pFields = fields;
}

void CDataSourcePropertyBase::OnWizardNotify(int, qintptr) {}

void CDataSourcePropertyBase::OnSetActive() {
  if (CDatabaseOpen* sheet = GetSheet()) sheet->SetWizardButtons(kWizardBack | kWizardNext);
}

QString CDataSourcePropertyBase::GetCaption() const { return LoadResourceString(m_captionId); }

// The result is null while the page is in no wizard, or in one of another type, so callers test
// it.
CDatabaseOpen* CDataSourcePropertyBase::GetSheet() const { return qobject_cast<CDatabaseOpen*>(wizard()); }

bool CDataSourcePropertyBase::OnWizardFinish() {
  CDatabaseOpen* sheet = GetSheet();
  if (!sheet) return true;
  // This comes before the conversion and the build, because ClearVariableNames on the sheet keeps
  // the names while finishing is set.
  sheet->SetFinishing(true);
  sheet->ConvertOuterJoinsIfManyTables();
  QString command;
  sheet->GetCommandText(command);
  const QString keyword = LoadResourceString(kStepSelectText);
  // Without a keyword, without the keyword in the command, or without an open session there is
  // nothing to check, and Finish is accepted.
  const qsizetype select = keyword.isEmpty() ? -1 : command.indexOf(keyword);
  if (select < 0 || !m_pSession || !m_pSession->IsOpen()) return true;
  QString statement = command.mid(select);
  // The statement runs from the keyword to just before the last full stop. With the keyword at 40
  // and the last stop at 65, 25 characters remain. With no stop, lastIndexOf gives -1, the text is
  // cut to nothing and Finish is accepted.
  statement.truncate(std::max<qsizetype>(0, statement.lastIndexOf(u'.')));
  if (statement.isEmpty()) return true;
  try {
    m_pSession->ExecDirect(statement);
  } catch (const CSQLException& e) {
    sheet->ShowMessage(e.m_strError);
    return false;
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace vorrel
