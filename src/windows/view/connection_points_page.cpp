/*
 * Edits how a connector line attaches to its two boxes and how it is routed, working directly on
 * the ObjectFormat given through SetFormat. OnLoad reads that format into the controls; routing
 * clicks, spins and preview picks write back into it at once and announce a modification. One end
 * is edited at a time: m_mode selects it, and m_exact holds its percent, shared by address with
 * the spinner and the preview. Sides go through ShownSide on the way in and StoredSide on the way
 * out, and both calls must use the same m_direction.
 */
#include "windows/view/connection_points_page.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/object_format.h"
#include "engine/model/side_map_table.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/view/connection_point_preview.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vorrel {

namespace {

// The values run on from 41880 without gaps, and the constructor relies on it: kConnectionAutoText
// + i gives 41884, 41885 and 41886 for Auto, Left and Right.
enum ConnectionPointsTextId {
  kConnectionIncomingText = 41880,
  kConnectionOutgoingText,
  kConnectionExactText,
  kConnectionSchemeText,
  kConnectionAutoText,
  kConnectionLeftText,
  kConnectionRightText,
  kConnectionRouteAroundText,
  kConnectionSplitText,
  kConnectionHorizontalText,
  kConnectionVerticalText,
};
constexpr int kConnectionPreviewWidth = 200;
constexpr int kConnectionPreviewHeight = 160;
constexpr int kConnectionMiddle = 50;

// Gives -1 when the box or its format is absent, so OnLoad can tell an unknown direction from a
// real one.
int BoxDirection(Box* box) {
  BoxFormat* format = box ? box->GetBoxFormat() : nullptr;
  return format ? format->Get(BoxFormat::Field::Orientation) : -1;
}

// A stored exact position shown as it is, or the middle for a damaged one.
int ShownPosition(qint32 stored) { return stored >= 0 && stored <= 100 ? stored : kConnectionMiddle; }

// The exact position of a picked side point: its quarter of the side.
int PickedPosition(int point, int current) {
  // The order turns after point 5: 0 to 2 and 3 to 5 give 25, 50, 75, while 6 to 8 and 9 to 11
  // give 75, 50, 25. A drag reports kDragPosition (1000), which lands in the default and keeps the
  // percent already in m_exact.
  switch (point) {
    case 0: case 3: case 8: case 11: return 25;
    case 1: case 4: case 7: case 10: case 12: return 50;
    case 2: case 5: case 6: case 9: return 75;
    default: return current;
  }
}

// Both text roles are set because widget styles differ in which one they use for a button's label.
void Colour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

}  // namespace

ConnectionPointsPage::ConnectionPointsPage(QWidget* parent)
    : PropertyPage(parent),
      m_spin(new SPINER(kSpin, &m_exact, false, 100, 1, 1, this)),
      m_preview(new ConnectionPointPreview(this)),
      m_incoming(new QRadioButton(LoadResourceString(kConnectionIncomingText), this)),
      m_outgoing(new QRadioButton(LoadResourceString(kConnectionOutgoingText), this)),
      m_schemes(new QButtonGroup(this)),
      m_schemeBox(new QGroupBox(LoadResourceString(kConnectionSchemeText), this)),
      m_splitBox(new QGroupBox(LoadResourceString(kConnectionSplitText), this)),
      m_routeAround(new QCheckBox(LoadResourceString(kConnectionRouteAroundText), this)),
      m_horizontal(new QCheckBox(LoadResourceString(kConnectionHorizontalText), this)),
      m_vertical(new QCheckBox(LoadResourceString(kConnectionVerticalText), this)) {
  SetControlId(m_spin, kSpin);
  SetControlId(m_spin->GetEdit(), kExactEdit);
  SetControlId(m_incoming, kIncomingRadio);
  SetControlId(m_outgoing, kOutgoingRadio);
  SetControlId(m_schemeBox, kRoutingSchemeBox);
  SetControlId(m_splitBox, kSplitBox);
  SetControlId(m_routeAround, kRouteAroundCheck);
  SetControlId(m_horizontal, kHorizontalCheck);
  SetControlId(m_vertical, kVerticalCheck);
  Colour(m_incoming, ConnectionPointPreview::kIncomingColour);
  Colour(m_outgoing, ConnectionPointPreview::kOutgoingColour);
  m_preview->setFixedSize(kConnectionPreviewWidth, kConnectionPreviewHeight);
  // From here the preview and the spinner refer to the same m_exact, so a drag or a spin changes
  // it in place and the page only has to store it. An unbound preview assumes 50.
  m_preview->BindExactPosition(&m_exact);
  m_preview->ComputePoints();

  auto* grid = new QGridLayout(this);
  auto* ends = new QButtonGroup(this);
  // The ids 0 and 1 are the mode numbers that SetMode receives.
  ends->addButton(m_incoming, 0);
  ends->addButton(m_outgoing, 1);
  grid->addWidget(m_incoming, 0, 0);
  grid->addWidget(m_outgoing, 1, 0);
  grid->addWidget(m_preview, 0, 1, 4, 1);
  grid->addWidget(new QLabel(LoadResourceString(kConnectionExactText), this), 2, 0);
  grid->addWidget(m_spin, 3, 0, Qt::AlignTop);
  QGridLayout* scheme = AddFramedGroup(grid, m_schemeBox, 4, 0);
  // The index i is the button id, the offset of the text and the control id, and also the value
  // stored in kLineRouteDirection. Reordering the radios would change the meaning of formats
  // already stored.
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kConnectionAutoText + i), this);
    SetControlId(radio, kAutoRadio + i);
    m_schemes->addButton(radio, i);
    scheme->addWidget(radio, i, 0);
  }
  grid->addWidget(m_routeAround, 5, 0);
  QGridLayout* split = AddFramedGroup(grid, m_splitBox, 4, 1);
  split->addWidget(m_horizontal, 0, 0);
  split->addWidget(m_vertical, 1, 0);
  m_incoming->setChecked(true);

  connect(ends, &QButtonGroup::idClicked, this, [this](int mode) { SetMode(mode); });
  // idClicked and clicked come from the user only, not from setChecked, so filling the controls in
  // OnLoad does not mark the page as modified.
  connect(m_schemes, &QButtonGroup::idClicked, this, [this](int index) {
    if (m_format) m_format->line[kLineRouteDirection] = index;
    NotifyModified(true);
  });
  const auto bindCheck = [this](QCheckBox* check, int value) {
    // The index is captured by value because the connection outlives the constructor's locals.
    connect(check, &QCheckBox::clicked, this, [this, value](bool on) {
      if (m_format) m_format->line[static_cast<std::size_t>(value)] = on ? 1 : 0;
      NotifyModified(true);
    });
  };
  bindCheck(m_routeAround, kLineRouteScheme);
  bindCheck(m_horizontal, kLineShiftEndLegs);
  bindCheck(m_vertical, kLineSeparateOverlaps);
  connect(m_preview, &ConnectionPointPreview::PointPicked, this,
          [this](int incoming, int outgoing) { OnPointPicked(incoming, outgoing); });
  connect(m_preview, &ConnectionPointPreview::EditReadOnly, this,
          [this](bool readOnly) { SendMessage(m_spin, kMsgSpinReadOnly, readOnly ? 1 : 0); });
  connect(m_preview, &ConnectionPointPreview::Modified, this, [this] { NotifyModified(true); });
}

ConnectionPointsPage::~ConnectionPointsPage() = default;

int ConnectionPointsPage::SideValue() const { return m_mode == 0 ? kLineIncomingSide : kLineOutgoingSide; }
// Gives an index into m_format->line, not a percent. It follows m_mode, so m_mode must be set
// before this is called.
int ConnectionPointsPage::PositionValue() const { return m_mode == 0 ? kLineIncomingPosition : kLineOutgoingPosition; }

QWidget* ConnectionPointsPage::GetControl(int id) const {
  for (QWidget* child : findChildren<QWidget*>())
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

// A null object keeps the line loaded before and only refreshes the controls from the format.
void ConnectionPointsPage::OnLoad(DiagramObject* object) {
  if (object) m_object = object;
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // An automatic side has no point along it, so its position is put back to 50 in the format
  // itself, for both ends and without a modified notice.
  if (f.line[kLineIncomingSide] == kAutomaticSideCode) f.line[kLineIncomingPosition] = kConnectionMiddle;
  if (f.line[kLineOutgoingSide] == kAutomaticSideCode) f.line[kLineOutgoingPosition] = kConnectionMiddle;
  m_direction = -1;
  if (auto* line = dynamic_cast<ConnectorLine*>(m_object)) {
    const int start = BoxDirection(line->GetStartBox());
    // The test for 0 or more keeps two unknown directions, -1 and -1, from counting as a shared
    // one.
    if (start >= 0 && start == BoxDirection(line->GetEndBox())) m_direction = start;
  }
  const int incoming = ShownSide(m_direction, f.line[kLineIncomingSide]);
  const int outgoing = ShownSide(m_direction, f.line[kLineOutgoingSide]);
  m_preview->SetSides(incoming, outgoing);
  // A damaged side is shown as the automatic one, in the middle.
  const int side = m_mode == 0 ? incoming : outgoing;
  // m_exact must be right before the spinner is redisplayed and the preview repainted, as both
  // work from it. A stored 140 is shown as 50, but the format keeps 140 until something is stored.
  m_exact = side == kAutomaticSideCode ? kConnectionMiddle : ShownPosition(f.line[static_cast<std::size_t>(PositionValue())]);
  (m_mode == 0 ? m_incoming : m_outgoing)->setChecked(true);
  if (side == kAutomaticSideCode) SendMessage(m_spin, kMsgSpinReadOnly, 1);
  RefreshSpinners();
  m_preview->ComputePoints();
  m_preview->update();
  // button() gives null for an id other than 0 to 2; the radios then stay as they were.
  if (QAbstractButton* scheme = m_schemes->button(f.line[kLineRouteDirection]))
    scheme->setChecked(true);
  m_routeAround->setChecked(f.line[kLineRouteScheme] != 0);
  m_horizontal->setChecked(f.line[kLineShiftEndLegs] != 0);
  m_vertical->setChecked(f.line[kLineSeparateOverlaps] != 0);
}

void ConnectionPointsPage::RefreshSpinners() {
  // The field shows the value within its range; a drag past a corner keeps
  // its 0 or 100 for the next store.
  const int exact = m_exact;
  SendMessage(m_spin, kMsgSpinRedisplay);
  m_exact = exact;
}

// Once m_object is dropped, a later OnLoad with null finds no line and leaves m_direction at -1.
// The format pointer is kept.
void ConnectionPointsPage::EnablePage(bool enable) {
  if (!enable) m_object = nullptr;
  PropertyPage::EnablePage(enable);
  for (QWidget* group : {static_cast<QWidget*>(m_schemeBox), static_cast<QWidget*>(m_splitBox)})
    group->setEnabled(enable);
  m_preview->setVisible(enable);
  m_outgoing->setEnabled(enable);
}

// Copies these eight values and leaves the rest of the format alone. The controls are not
// refreshed here; OnLoad does that.
bool ConnectionPointsPage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  for (const int value : {kLineIncomingSide, kLineOutgoingSide, kLineRouteDirection, kLineRouteScheme,
                          kLineIncomingPosition, kLineOutgoingPosition, kLineShiftEndLegs, kLineSeparateOverlaps})
    m_format->line[static_cast<std::size_t>(value)] = defaults->line[static_cast<std::size_t>(value)];
  return true;
}

void ConnectionPointsPage::ShowRoutingControls(bool show) {
  for (QWidget* control : {static_cast<QWidget*>(m_schemeBox), static_cast<QWidget*>(m_splitBox),
                           static_cast<QWidget*>(m_routeAround), static_cast<QWidget*>(m_horizontal),
                           static_cast<QWidget*>(m_vertical)})
    control->setVisible(show);
  // A QButtonGroup is no widget and cannot be hidden itself, so its radios are taken one by one.
  for (QAbstractButton* radio : m_schemes->buttons()) radio->setVisible(show);
}

// A value added to RoutingAccess would get the scheme controls but not the split ones, since the
// first test only excludes kNoRouting.
void ConnectionPointsPage::EnableRoutingControls(RoutingAccess access) {
  const bool scheme = access != kNoRouting;
  const bool split = access == kGotoRouting;
  m_schemeBox->setEnabled(scheme);
  for (QAbstractButton* radio : m_schemes->buttons()) radio->setEnabled(scheme);
  m_routeAround->setEnabled(scheme);
  m_splitBox->setEnabled(split);
  m_horizontal->setEnabled(split);
  m_vertical->setEnabled(split);
}

// Any mode other than 1 counts as the incoming end. The side comes from the preview, which holds
// it as shown, while the percent comes from the format. m_exact is set before the preview changes
// mode, because the preview reads it through the bound pointer.
void ConnectionPointsPage::SetMode(int mode) {
  m_mode = mode == 1 ? 1 : 0;
  (m_mode == 0 ? m_incoming : m_outgoing)->setChecked(true);
  const int side = m_preview->GetSide(m_mode);
  m_exact = m_format && side != kAutomaticSideCode
                ? ShownPosition(m_format->line[static_cast<std::size_t>(PositionValue())])
                : kConnectionMiddle;
  SendMessage(m_spin, kMsgSpinReadOnly, side == kAutomaticSideCode ? 1 : 0);
  RefreshSpinners();
  m_preview->SetMode(m_mode);
  m_preview->update();
}

void ConnectionPointsPage::StoreExact() {
  if (m_format) m_format->line[static_cast<std::size_t>(PositionValue())] = m_exact;
}

// Handles both picks and drags. Only the current end's percent is stored, although the signal
// carries both sides. Picking point 5 for the current end, for example, stores 75 for it.
void ConnectionPointsPage::OnPointPicked(int incoming, int outgoing) {
  m_exact = PickedPosition(m_mode == 0 ? incoming : outgoing, m_exact);
  StoreExact();
  const auto isShown = [](int point) { return point >= 0 && point <= kAutomaticSideCode; };
  // Both values must lie in the range of shown sides before either is written, so one out of range
  // leaves both stored sides unchanged.
  if (m_format && isShown(incoming) && isShown(outgoing)) {
    m_format->line[kLineIncomingSide] = StoredSide(m_direction, incoming);
    m_format->line[kLineOutgoingSide] = StoredSide(m_direction, outgoing);
  }
  RefreshSpinners();
}

// The spinner's change message is answered with 1 and does not reach the base class; all others
// do.
LRESULT ConnectionPointsPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgSpinChanged) {
    OnSpinChanged();
    return 1;
  }
  return PropertyPage::OnMessage(id, wParam, lParam);
}

// Relies on the spinner having put its new value into m_exact already. The notice goes out last,
// so that whoever receives it finds the format up to date.
void ConnectionPointsPage::OnSpinChanged() {
  StoreExact();
  m_preview->update();
  NotifyModified(true);
}

}  // namespace vorrel
