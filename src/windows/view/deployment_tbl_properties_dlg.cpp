/*
 * Lays out the table page and keeps its checks in step with the page's own members. OnLoad binds
 * the line controls to the snapshot, shows the line and then sets the checks from the members. A
 * click goes the other way: ReadChecks copies the checks into the members before the modification
 * is reported, so the dialog finds them current on OK. The members have to be set before OnLoad,
 * and the checks don't touch the snapshot.
 */
#include "windows/view/deployment_tbl_properties_dlg.h"

#include "engine/model/object_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace vorrel {

namespace {
constexpr int kTablePageHelpTopic = 295;

// The first run ends at 41975, and the border texts then go back to 41951. An entry added at the
// end without a number would become 41955, which the header style page uses for its orientation
// text.
enum TablePageTextId {
  kTablePageStyleText = 41967,
  kTablePageRowHeadersText,
  kTablePageLeftText,
  kTablePageRightText,
  kTablePageColumnHeadersText,
  kTablePageTopText,
  kTablePageBottomText,
  kTablePageOutlineText,
  kTablePageUseFillText,
  kTablePageBorderText = 41951,
  kTablePageLineText = 41952,
  kTablePageWeightText = 41953,
  kTablePageColorText = 41954,
};
}  // namespace

DEPLOYMENT_TBL_PROPERTIES_DLG::DEPLOYMENT_TBL_PROPERTIES_DLG(QWidget* parent) : TableLinePage(parent) {
  auto* grid = new QGridLayout(this);
  QGridLayout* style = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kTablePageStyleText), this), 0, 0);
  const auto check = [this](int text, int id) {
    auto* box = new QCheckBox(LoadResourceString(text), this);
    SetControlId(box, id);
    // clicked fires for user clicks and not for setChecked, so ShowMembers can set the checks
    // without reporting a change.
    connect(box, &QCheckBox::clicked, this, [this, id] {
      // Comes first because the message below carries m_useFill, which must already hold the new
      // state.
      ReadChecks();
      // The fill page follows the check at once.
      if (id == kUseFillCheck)
        if (MessageTarget* owner = OwnerTargetOf(this)) SendMessage(owner, kMsgEnableFillPage, m_useFill ? 1 : 0);
      NotifyModified(true);
    });
    return box;
  };
  style->addWidget(new QLabel(LoadResourceString(kTablePageRowHeadersText), this), 0, 0);
  // The checks are stored by their Band value, though the grid pairs left with right and top with
  // bottom. ShowMembers and ReadChecks rely on m_bands and m_bandChecks sharing that index.
  m_bandChecks[kLeftBand] = check(kTablePageLeftText, kLeftCheck);
  m_bandChecks[kRightBand] = check(kTablePageRightText, kRightCheck);
  style->addWidget(m_bandChecks[kLeftBand], 0, 1);
  style->addWidget(m_bandChecks[kRightBand], 0, 2);
  style->addWidget(new QLabel(LoadResourceString(kTablePageColumnHeadersText), this), 1, 0);
  m_bandChecks[kTopBand] = check(kTablePageTopText, kTopCheck);
  m_bandChecks[kBottomBand] = check(kTablePageBottomText, kBottomCheck);
  style->addWidget(m_bandChecks[kTopBand], 1, 1);
  style->addWidget(m_bandChecks[kBottomBand], 1, 2);

  QGridLayout* border = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kTablePageBorderText), this), 1, 0);
  m_weight->SetWindowText(QStringLiteral("1,8,1"));
  const int labels[3] = {kTablePageLineText, kTablePageWeightText, kTablePageColorText};
  QWidget* controls[3] = {m_lineStyle, m_weight, m_color};
  for (int i = 0; i < 3; ++i) {
    border->addWidget(new QLabel(LoadResourceString(labels[i]), this), i, 0);
    border->addWidget(controls[i], i, 1);
  }
  m_outlineCheck = check(kTablePageOutlineText, kOutlineFrameCheck);
  m_fillCheck = check(kTablePageUseFillText, kUseFillCheck);
  grid->addWidget(m_outlineCheck, 2, 0);
  grid->addWidget(m_fillCheck, 3, 0);
}

DEPLOYMENT_TBL_PROPERTIES_DLG::~DEPLOYMENT_TBL_PROPERTIES_DLG() = default;

int DEPLOYMENT_TBL_PROPERTIES_DLG::GetHelpTopic() const { return kTablePageHelpTopic; }

QCheckBox* DEPLOYMENT_TBL_PROPERTIES_DLG::GetCheck(int id) const {
  for (QCheckBox* box : findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(box) == id) return box;
  return nullptr;
}

void DEPLOYMENT_TBL_PROPERTIES_DLG::RefreshSpinners() { SendMessage(m_weight, kMsgSpinRedisplay); }

void DEPLOYMENT_TBL_PROPERTIES_DLG::ShowMembers() {
  for (std::size_t i = 0; i < m_bands.size(); ++i) m_bandChecks[i]->setChecked(m_bands[i]);
  m_outlineCheck->setChecked(m_outlineFrame);
  m_fillCheck->setChecked(m_useFill);
}

void DEPLOYMENT_TBL_PROPERTIES_DLG::ReadChecks() {
  for (std::size_t i = 0; i < m_bands.size(); ++i) m_bands[i] = m_bandChecks[i]->isChecked();
  m_outlineFrame = m_outlineCheck->isChecked();
  m_useFill = m_fillCheck->isChecked();
}

void DEPLOYMENT_TBL_PROPERTIES_DLG::OnLoad(DiagramObject*) {
  if (!m_format) return;
  BindControls();
  // The weight shows within range; a stored value out of range stays
  // unless the user changes it.
  const ObjectFormat loaded = *m_format;
  LoadLine();
  // The copy was taken before LoadLine and is put back whole after this call. It goes into the
  // same object, so the addresses bound by BindControls stay valid.
  RefreshSpinners();
  *m_format = loaded;
  ShowMembers();
}

}  // namespace vorrel
