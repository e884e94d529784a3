/*
 * Runs the wizard step where joins are edited, tying together the join editor, a tool bar of join
 * kinds and the automatic join box. Wizard notifications change the joins at once but leave the
 * table windows mostly for later: they set m_bRefresh, and the next OnSetActive rebuilds the
 * windows from the selected fields. A selection in the editor reaches the tool bar through
 * OnJoinSelected, and a tool bar command goes back to the editor through ChangeJoinType. Both Next
 * and Finish are refused while there is no join.
 */
#include "querywizard/ui/joins_page.h"

#include "engine/platform/string_table.h"
#include "querywizard/command_text.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/join_editor.h"
#include "querywizard/ui/selected_list_ctrl.h"
#include "querywizard/vesk_profile.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kJoinsPageId = 4052;
constexpr int kJoinsCaptionText = 4062;
constexpr int kJoinsHeadingText = 4068;
constexpr int kJoinsIntroText = 4097;
constexpr int kAutoJoinTablesText = 4098;
constexpr int kJoinEditorTitle = 4099;
constexpr int kJoinsNeededText = 3163;
constexpr int kTableListResetCode = 1827;
// This array and the tip texts below are read with the same index and must keep the same order.
constexpr int kJoinKinds[] = {kInnerJoinKind, kLeftOuterJoinKind, kRightOuterJoinKind};
constexpr int kJoinKindTipTexts[] = {3145, 3146, 3147};
constexpr int kJoinToolIconSize = 16;
}  // namespace

QIcon JoinKindToolIcon(int kind) {
  QPixmap picture(kJoinToolIconSize, kJoinToolIconSize);
  picture.fill(QColor(192, 192, 192));
  QPainter painter(&picture);
  // Without a pen the shapes are filled with no outline, so a rectangle covers just its given
  // width and height.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const int mid = kJoinToolIconSize / 2;
  if (kind == kInnerJoinKind) {
    painter.drawRect(1, mid - 2, kJoinToolIconSize - 2, 4);
  } else if (kind == kLeftOuterJoinKind) {
    // The shaft starts at 5, inside the head that spans 0 to 6, so no gap shows between them.
    painter.drawRect(5, mid - 1, kJoinToolIconSize - 6, 2);
    painter.drawPolygon(QPolygon({QPoint(0, mid), QPoint(6, mid - 5), QPoint(6, mid + 5)}));
  } else {
    const int tip = kJoinToolIconSize - 1;
    painter.drawRect(1, mid - 1, kJoinToolIconSize - 6, 2);
    painter.drawPolygon(QPolygon({QPoint(tip, mid), QPoint(tip - 6, mid - 5), QPoint(tip - 6, mid + 5)}));
  }
  return QIcon(picture);
}

CJoinsPage::CJoinsPage(QWidget* parent)
    : CDataSourcePropertyBase(kJoinsPageId, kJoinsCaptionText, kJoinsHeadingText, parent) {
  AddIntroduction(kJoinsIntroText);
  auto* row = new QHBoxLayout;
  m_joinEditor = new CJoinEditor(this);
  m_joinEditor->setObjectName(QStringLiteral("joinEditor"));
  m_joinEditor->setAccessibleName(LoadResourceString(kJoinEditorTitle));
  m_joinEditor->setFrameShape(QFrame::StyledPanel);
  m_joinEditor->setFrameShadow(QFrame::Sunken);
  m_joinEditor->SetPage(this);
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("joinKinds"));
  m_toolBar->setOrientation(Qt::Vertical);
  m_toolBar->setIconSize(QSize(kJoinToolIconSize, kJoinToolIconSize));
  auto* kinds = new QActionGroup(m_toolBar);
  kinds->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    QAction* action = m_toolBar->addAction(JoinKindToolIcon(kJoinKinds[i]), LoadResourceString(kJoinKindTipTexts[i]));
    action->setToolTip(LoadResourceString(kJoinKindTipTexts[i]));
    action->setCheckable(true);
    action->setData(kJoinKinds[i]);
    kinds->addAction(action);
    // The signal follows a user's action and not setChecked, so marking a kind in OnJoinSelected
    // does not run the command again. The kind is captured by value because the loop variable is
    // gone by then.
    connect(action, &QAction::triggered, this, [this, kind = kJoinKinds[i]] { OnKindCommand(kind); });
  }
  row->addWidget(m_joinEditor, 1);
  row->addWidget(m_toolBar, 0, Qt::AlignTop);
  // The cast relies on the base page having a vertical box layout. The stretch of 1 gives the
  // spare height to the editor row.
  static_cast<QVBoxLayout*>(layout())->addLayout(row, 1);
  m_autoJoinBox = new QCheckBox(LoadResourceString(kAutoJoinTablesText), this);
  m_autoJoinBox->setObjectName(QStringLiteral("autoJoinTables"));
  m_autoJoinBox->setChecked(GetAutoJoinSetting() != 0);
  layout()->addWidget(m_autoJoinBox);
  SetKindButtonsEnabled(false, false, false);
  connect(m_joinEditor, &CJoinEditor::joinSelected, this, &CJoinsPage::OnJoinSelected);
  connect(m_autoJoinBox, &QCheckBox::clicked, this, &CJoinsPage::OnAutoJoinClicked);
}

// The editor is a child widget that the base destructor deletes, so it can still be asked here.
CJoinsPage::~CJoinsPage() { SetAutoJoinSetting(m_joinEditor->GetAutoJoin() ? 1 : 0); }

void CJoinsPage::SetSession(CODBCSession* session) {
  CDataSourcePropertyBase::SetSession(session);
  m_joinEditor->SetSession(session);
}

// The joins go now, while the table windows stay until the next entry to the page matches them to
// the selected tables.
void CJoinsPage::ResetPage() {
  m_joinEditor->RemoveAllJoins();
  m_bRefresh = true;
}

CSQLTables CJoinsPage::GetSelectedTables() const {
  return m_pFields ? CollectSelectedTables(*m_pFields) : CSQLTables();
}

QAction* CJoinsPage::KindAction(int kind) const {
  for (QAction* action : m_toolBar->actions())
    if (action->data().toInt() == kind) return action;
  return nullptr;
}

// The actions are used without a null check, so the constructor must have added all three kinds
// before the first call.
void CJoinsPage::SetKindButtonsEnabled(bool inner, bool left, bool right) {
  KindAction(kInnerJoinKind)->setEnabled(inner);
  KindAction(kLeftOuterJoinKind)->setEnabled(left);
  KindAction(kRightOuterJoinKind)->setEnabled(right);
}

void CJoinsPage::OnSetActive() {
  // The editor is given the focus at the first entry only; later entries leave it where the wizard
  // puts it.
  if (!m_editorShown) {
    m_editorShown = true;
    m_joinEditor->setFocus(Qt::OtherFocusReason);
  }
  // The buttons follow the joins at every entry, so that Finish never
  // shows a state left by another step.
  UpdateWizardButtons();
  if (!m_bRefresh) return;
  const CSQLTables tables = GetSelectedTables();
  // The list is a local variable, which is enough because SetTables copies it.
  m_joinEditor->SetTables(&tables);
  m_joinEditor->SetAutoJoin(m_autoJoinBox->isChecked());
  // The box is read back from the editor, which may have kept automatic joining off.
  m_autoJoinBox->setChecked(m_joinEditor->GetAutoJoin());
  if (!m_joinEditor->GetSelectedJoin() || !m_pSession || !m_pSession->SupportsOuterJoins())
    SetKindButtonsEnabled(false, false, false);
  else OnJoinSelected(m_joinEditor->GetSelectedJoin());
  if (m_pSession && GetSheet()) m_joinEditor->SetOuterJoinCaps(int(m_pSession->m_nOuterJoinCaps));
  m_joinEditor->ConvertOuterJoinsIfManyTables();
  m_bRefresh = false;
  // Done a second time because the steps above may have changed the number of joins since the
  // first call.
  UpdateWizardButtons();
}

void CJoinsPage::OnWizardNotify(int code, qintptr argument) {
  // The argument is used as a table only under the codes that carry one; the other branches never
  // touch it.
  const auto* table = reinterpret_cast<const CSQLTable*>(argument);
  if (code == kNotifyTableRemoved) {
    m_joinEditor->RemoveTableJoins(table);
  } else if (code == kTableListResetCode || code == kNotifyLastFieldRemoved) {
    m_joinEditor->RemoveAllJoins();
    // After a reset the windows go at once as well; when the last field is removed they wait for
    // the next refresh.
    if (code == kTableListResetCode) m_joinEditor->RemoveTableWnds();
  } else if (code == kNotifyTableAdded && table && m_pSession) {
    // The session's own table of that name is joined, not the one in the notification, because its
    // columns are loaded here. If they cannot be read, the join is still tried.
    if (CSQLTable* known = m_pSession->FindTable(table->GetName())) {
      try {
        m_pSession->EnsureColumns(known);
      } catch (const CSQLException&) {
      }
      m_joinEditor->AutoJoinTable(known);
    }
  }
  // Set for every code, including those not handled above.
  m_bRefresh = true;
}

void CJoinsPage::UpdateWizardButtons() {
  CDatabaseOpen* sheet = GetSheet();
  // The buttons belong to the whole wizard, so a page that is not showing must leave them alone.
  if (!sheet || sheet->currentPage() != this) return;
  // Two tables without a join disable Finish, but a single join enables it again, even with three
  // tables.
  if (GetSelectedTables().size() > 1 && m_joinEditor->GetJoinCount() < 1)
    sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardDisabledFinish);
  else sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardFinish);
}

void CJoinsPage::OnJoinSelected(CFieldJoin* join) {
  if (!join) {
    SetKindButtonsEnabled(false, false, false);
  } else if (m_pSession && m_pSession->SupportsOuterJoins()) {
    const int caps = m_joinEditor->GetOuterJoinCaps();
    // A driver that reports full outer joins gets both sides enabled. With the left flag alone,
    // inner and left are enabled and right is not.
    SetKindButtonsEnabled(true, caps & (kOjLeft | kOjFull), caps & (kOjRight | kOjFull));
    KindAction(JoinKindOf(join))->setChecked(true);
  }
  UpdateWizardButtons();
}

void CJoinsPage::OnKindCommand(int kind) {
  CFieldJoin* join = m_joinEditor->GetSelectedJoin();
  // Choosing the kind the join already has ends here, without a call to the editor.
  if (!join || JoinKindOf(join) == kind) return;
  // A refused change leaves the tool bar on the join's real kind.
  if (!m_joinEditor->ChangeJoinType(join, kind, true)) OnJoinSelected(m_joinEditor->GetSelectedJoin());
}

void CJoinsPage::OnAutoJoinClicked() {
  m_joinEditor->SetAutoJoin(m_autoJoinBox->isChecked());
  // It goes back off when the user declined to convert an outer join.
  m_autoJoinBox->setChecked(m_joinEditor->GetAutoJoin());
  // The stored setting is what the editor accepted, which can differ from what was clicked.
  SetAutoJoinSetting(m_joinEditor->GetAutoJoin() ? 1 : 0);
  UpdateWizardButtons();
}

bool CJoinsPage::OnWizardNext() {
  if (m_joinEditor->GetJoinCount() < 1) {
    m_joinEditor->ShowMessage(kJoinsNeededText);
    return false;
  }
  return true;
}

bool CJoinsPage::OnWizardFinish() {
  // Finish makes the same test as Next, so the base class goes on to finish only when at least one
  // join exists.
  if (m_joinEditor->GetJoinCount() < 1) {
    m_joinEditor->ShowMessage(kJoinsNeededText);
    return false;
  }
  return CDataSourcePropertyBase::OnWizardFinish();
}

// Both texts are handed on by reference, so the join set writes straight into the caller's
// strings.
void CJoinsPage::BuildJoinClauses(CODBCSession* session, QString& whereText, QString& fromText) {
  m_joinEditor->BuildJoinClauses(session, whereText, fromText);
}

void CJoinsPage::ConvertOuterJoinsIfManyTables() { m_joinEditor->ConvertOuterJoinsIfManyTables(); }

int CJoinsPage::GetTotalJoinCount() const { return m_joinEditor->GetTotalJoinCount(); }

}  // namespace vorrel
