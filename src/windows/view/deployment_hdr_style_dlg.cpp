/*
 * Builds and runs the page that edits the line, text orientation, margin and vertical alignment of
 * a deployment header. OnLoad binds the controls to the snapshot m_format and then shows its
 * values; the alignment buttons write to it from their click handler. The orientation stays in
 * m_orientation and has to be set before OnLoad, which presses the matching radio.
 * m_gridLinesDisabled switches the line controls off on the first load and again whenever
 * EnablePage turns the page on.
 */
#include "windows/view/deployment_hdr_style_dlg.h"

#include "engine/model/object_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/view/box_border_page.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace vorrel {

namespace {
constexpr int kHeaderStyleLineColour = 2;
constexpr int kHeaderStylePenStyle = 4;
constexpr int kHeaderStyleLineWidth = 5;
constexpr int kHeaderStyleMaxMargin = 99;
constexpr int kHeaderStyleAlignments = 3;

// The texts are numbered in sequence from 41950, so Bottom is 41962; an entry put in the middle
// would shift the ids of those after it.
enum HeaderStyleTextId {
  kHeaderStyleGridLinesText = 41950,
  kHeaderStyleTableBorderText,
  kHeaderStyleLineText,
  kHeaderStyleWeightText,
  kHeaderStyleColorText,
  kHeaderStyleOrientationText,
  kHeaderStyleHorizontalText,
  kHeaderStyleVerticalText,
  kHeaderStyleMarginText,
  kHeaderStyleAlignmentText,
  kHeaderStyleTopText,
  kHeaderStyleCentreText,
  kHeaderStyleBottomText,
};
}  // namespace

DEPLOYMENT_HDR_STYLE_DLG::DEPLOYMENT_HDR_STYLE_DLG(bool superHeader, QWidget* parent)
    : TableLinePage(parent),
      m_margin(new SPINER(kMarginSpin, nullptr, false, kHeaderStyleMaxMargin, 1, 1, this)),
      m_alignmentGroup(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  m_lineGroup =
      new QGroupBox(LoadResourceString(superHeader ? kHeaderStyleTableBorderText : kHeaderStyleGridLinesText), this);
  SetControlId(m_lineGroup, kGridLinesGroup);
  QGridLayout* line = AddFramedGroup(grid, m_lineGroup, 0, 0);
  const int labelTexts[3] = {kHeaderStyleLineText, kHeaderStyleWeightText, kHeaderStyleColorText};
  QWidget* lineControls[3] = {m_lineStyle, m_weight, m_color};
  for (int i = 0; i < 3; ++i) {
    m_lineLabels[i] = new QLabel(LoadResourceString(labelTexts[i]), this);
    // Gives 2360, 2361 and 2362, which are kLineLabel, kWeightLabel and kColorLabel, so the arrays
    // above have to keep the order line, weight, colour.
    SetControlId(m_lineLabels[i], kLineLabel + i);
    line->addWidget(m_lineLabels[i], i, 0);
    line->addWidget(lineControls[i], i, 1);
  }

  m_orientationGroup = new QGroupBox(LoadResourceString(kHeaderStyleOrientationText), this);
  SetControlId(m_orientationGroup, kOrientationGroup);
  QGridLayout* orientation = AddFramedGroup(grid, m_orientationGroup, 1, 0);
  auto* orientationGroup = new QButtonGroup(this);
  const int orientationTexts[2] = {kHeaderStyleHorizontalText, kHeaderStyleVerticalText};
  for (int i = 0; i < 2; ++i) {
    m_orientations[i] = new QRadioButton(LoadResourceString(orientationTexts[i]), this);
    SetControlId(m_orientations[i], kHorizontalRadio + i);
    orientationGroup->addButton(m_orientations[i], i);
    orientation->addWidget(m_orientations[i], 0, i);
  }
  // The button ids 0 and 1 equal kHorizontalText and kVerticalText, so the clicked id is stored as
  // it is. idClicked comes from user clicks and not from setChecked, so loading the page doesn't
  // report a modification.
  connect(orientationGroup, &QButtonGroup::idClicked, this, [this](int value) {
    m_orientation = value;
    NotifyModified(true);
  });

  QGridLayout* margin = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kHeaderStyleMarginText), this), 0, 1);
  SetControlId(m_margin, kMarginSpin);
  margin->addWidget(m_margin, 0, 0);

  QGridLayout* alignment =
      AddFramedGroup(grid, new QGroupBox(LoadResourceString(kHeaderStyleAlignmentText), this), 1, 1);
  const int alignmentTexts[kHeaderStyleAlignments] = {kHeaderStyleTopText, kHeaderStyleCentreText,
                                                      kHeaderStyleBottomText};
  for (int i = 0; i < kHeaderStyleAlignments; ++i) {
    auto* button = new QToolButton(this);
    button->setText(LoadResourceString(alignmentTexts[i]));
    button->setToolTip(button->text());
    button->setIcon(BoxBorderPage::Picture(BoxBorderPage::kVerticalTopRadio + i));
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    SetControlId(button, kTopButton + i);
    m_alignments[i] = button;
    m_alignmentGroup->addButton(button, i);
    alignment->addWidget(button, 0, i);
  }
  // The button id is the alignment value itself: 0 for top, 1 for centre, 2 for bottom.
  connect(m_alignmentGroup, &QButtonGroup::idClicked, this, [this](int value) {
    if (m_format) m_format->text.verticalAlignment = value;
    NotifyModified(true);
  });
}

DEPLOYMENT_HDR_STYLE_DLG::~DEPLOYMENT_HDR_STYLE_DLG() = default;

void DEPLOYMENT_HDR_STYLE_DLG::BindControls() {
  TableLinePage::BindControls();
  // The spinner works on the field's address, so the snapshot must stay in place while the page is
  // in use.
  if (m_format) m_margin->Bind(&m_format->text.margin);
}

QWidget* DEPLOYMENT_HDR_STYLE_DLG::GetControl(int id) const {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

// The radios are switched along with the box because they are created with the page, not the box,
// as their parent.
void DEPLOYMENT_HDR_STYLE_DLG::ShowOrientation(bool show) {
  for (QWidget* control : {static_cast<QWidget*>(m_orientationGroup), static_cast<QWidget*>(m_orientations[0]),
                           static_cast<QWidget*>(m_orientations[1])})
    control->setVisible(show);
}

void DEPLOYMENT_HDR_STYLE_DLG::RefreshSpinners() {
  for (SPINER* spin : {m_weight, m_margin}) SendMessage(spin, kMsgSpinRedisplay);
}

// Works one way: with the flag clear the controls stay as they are, so clearing it later enables
// nothing by itself.
void DEPLOYMENT_HDR_STYLE_DLG::ApplyGridLinesFlag() {
  if (!m_gridLinesDisabled) return;
  for (QWidget* control : std::initializer_list<QWidget*>{m_lineGroup, m_lineLabels[0], m_lineLabels[1],
                                                          m_lineLabels[2], m_lineStyle, m_weight, m_color})
    control->setEnabled(false);
}

void DEPLOYMENT_HDR_STYLE_DLG::OnLoad(DiagramObject*) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // Runs on the first load only. A flag set afterwards takes effect when EnablePage next enables
  // the page.
  if (!m_initialised) {
    m_initialised = true;
    m_margin->Initialize();
    ApplyGridLinesFlag();
  }
  BindControls();
  LoadLine();
  // m_orientation is a valid index here: SetOrientation turns any nonzero value into 1, and the
  // radios report 0 or 1.
  m_orientations[m_orientation]->setChecked(true);
  // An alignment out of range presses no button.
  const int vertical = f.text.verticalAlignment;
  // An exclusive group refuses to uncheck its pressed button, so exclusivity is lifted while the
  // states are set. With a stored alignment of 7, all three buttons come out unpressed.
  m_alignmentGroup->setExclusive(false);
  for (int i = 0; i < kHeaderStyleAlignments; ++i) m_alignments[i]->setChecked(i == vertical);
  m_alignmentGroup->setExclusive(true);
  // The spinners show their values within range but store nothing: a value
  // out of range that the object has stays unless the user changes it.
  const ObjectFormat loaded = f;
  RefreshSpinners();
  // For a stored margin of 120 and the limit of 99, the spinner shows a value in range while the
  // snapshot ends up with 120 again.
  f.style[kHeaderStyleLineWidth] = loaded.style[kHeaderStyleLineWidth];
  f.text.margin = loaded.text.margin;
  update();
}

// The flag is applied after the base call, since enabling the page as a whole would otherwise
// switch the line controls on too.
void DEPLOYMENT_HDR_STYLE_DLG::EnablePage(bool enable) {
  PropertyPage::EnablePage(enable);
  if (enable) ApplyGridLinesFlag();
}

// Changes the snapshot and no control, so the new values show after another load. Without defaults
// or a snapshot it copies nothing and returns false.
bool DEPLOYMENT_HDR_STYLE_DLG::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  for (const int value : {kHeaderStyleLineWidth, kHeaderStyleLineColour, kHeaderStylePenStyle})
    m_format->style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  m_format->text.margin = defaults->text.margin;
  m_format->text.verticalAlignment = defaults->text.verticalAlignment;
  return true;
}

}  // namespace vorrel
