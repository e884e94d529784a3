/*
 * Builds and runs the page for box distances, line distances, the page grid, the display switches
 * and the default zoom and splitter position. Load copies the bound properties and grid into int
 * and float members and then fills the controls from them; the spinners work directly on their
 * members through pointers, while the other controls are read when needed. Apply reads everything
 * back and writes what differs. Bind must come before Load, and a caller that wants to refuse a
 * bad zoom must ask ReadZoom before Apply, which skips such an entry silently.
 */
#include "windows/app/diagram_spacing_page.h"

#include "engine/model/default_model_properties.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/spiner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

// The ids run on without gaps from 42603, so a text inserted in the middle shifts all that follow.
// Fine to Custom must stay adjacent and in this order, because the combos are filled by counting
// from 42611 to 42614.
enum SpacingTextId {
  kSpacingDistanceGroupText = 42603,
  kSpacingBetweenBoxesText,
  kSpacingBetweenGotoText,
  kSpacingHorizontalText,
  kSpacingVerticalText,
  kSpacingGridGroupText,
  kSpacingGridXText,
  kSpacingGridYText,
  kSpacingFineText,
  kSpacingNormalText,
  kSpacingCoarseText,
  kSpacingCustomText,
  kSpacingShowGridText,
  kSpacingShowLockedText,
  kSpacingShowBreaksText,
  kSpacingAutoPaginationText,
  kSpacingHideGotoText,
  kSpacingSplitterGroupText,
  kSpacingZoomText,
  kSpacingSplitterText,
};

// The spacing of the fixed grid choices, Fine, Normal and Coarse.
constexpr int kSpacingOfChoice[3] = {12, 24, 48};
// These are suggestions, not limits: other whole percents in range can be typed, and Load adds a
// stored one that is missing here.
constexpr int kSpacingZoomItems[] = {10, 25, 50, 75, 100, 150, 200};
constexpr int kSpacingSliderTicks = 100;
constexpr int kSpacingSpinWidth = 90;
// Every spinner of the page edits a length of 1 to 100.
const QString kSpacingSpinRange = QStringLiteral("1,100,1,pic");

// Cuts to whole ticks: 0.375 gives 37, and 1.7 gives 170, which is held at 100. NaN becomes 0, and
// the clamp comes before the cast because converting NaN or a value too large for an int is
// undefined.
int SplitterTick(float position) {
  const double tick = std::trunc(static_cast<double>(position) * kSpacingSliderTicks);
  return static_cast<int>(std::clamp(std::isnan(tick) ? 0.0 : tick, 0.0, double(kSpacingSliderTicks)));
}

QString ZoomText(int percent) { return QString::number(percent) + u'%'; }

}  // namespace

DiagramSpacingPage::DiagramSpacingPage(QWidget* parent) : QWidget(parent) { BuildControls(); }

// The spinners are child widgets and are deleted later, in the QWidget destructor, so the page
// detaches from messages while it is still whole.
DiagramSpacingPage::~DiagramSpacingPage() { DetachMessages(); }

void DiagramSpacingPage::BuildControls() {
  auto* layout = new QGridLayout(this);

  auto* distances = new QGroupBox(LoadResourceString(kSpacingDistanceGroupText), this);
  auto* distanceGrid = new QGridLayout(distances);
  distanceGrid->addWidget(new QLabel(LoadResourceString(kSpacingBetweenBoxesText), distances), 0, 1);
  distanceGrid->addWidget(new QLabel(LoadResourceString(kSpacingBetweenGotoText), distances), 0, 2);
  distanceGrid->addWidget(new QLabel(LoadResourceString(kSpacingHorizontalText), distances), 1, 0);
  distanceGrid->addWidget(new QLabel(LoadResourceString(kSpacingVerticalText), distances), 2, 0);
  struct SpinPlace {
    int id;
    int* member;
    QGridLayout* grid;
    int row;
    int column;
  };
  auto* gridGroup = new QGroupBox(LoadResourceString(kSpacingGridGroupText), this);
  auto* gridLayout = new QGridLayout(gridGroup);
  // The two grid spinners must stay first, X before Y: ApplyGridChoice and the combos reach them
  // as m_spins[axis]. The others are found by id. The loop below runs to the size of m_spins, so
  // the table needs an entry for each.
  const SpinPlace places[6] = {
      {kGridXSpin, &m_gridX, gridLayout, 0, 2},
      {kGridYSpin, &m_gridY, gridLayout, 1, 2},
      {kBoxDistanceXSpin, &m_boxDistanceX, distanceGrid, 1, 1},
      {kBoxDistanceYSpin, &m_boxDistanceY, distanceGrid, 2, 1},
      {kGotoDistanceXSpin, &m_gotoDistanceX, distanceGrid, 1, 2},
      {kGotoDistanceYSpin, &m_gotoDistanceY, distanceGrid, 2, 2},
  };
  for (size_t i = 0; i < m_spins.size(); ++i) {
    const SpinPlace& place = places[i];
    // The spinner tells its parent of typed values; it belongs to the page.
    m_spins[i] = new SPINER(place.id, place.member, false, 100, 1, 1, this);
    SetControlId(m_spins[i], place.id);
    m_spins[i]->SetWindowText(kSpacingSpinRange);
    m_spins[i]->Initialize();
    m_spins[i]->setMinimumWidth(kSpacingSpinWidth);
    place.grid->addWidget(m_spins[i], place.row, place.column);
  }
  const int gridTexts[2] = {kSpacingGridXText, kSpacingGridYText};
  for (int axis = 0; axis < 2; ++axis) {
    auto* combo = new QComboBox(this);
    SetControlId(combo, axis == 0 ? kGridXCombo : kGridYCombo);
    // The items go in as Fine, Normal, Coarse, Custom, so an item's index is also the grid choice
    // that ApplyGridChoice expects.
    for (int text = kSpacingFineText; text <= kSpacingCustomText; ++text) combo->addItem(LoadResourceString(text));
    gridLayout->addWidget(new QLabel(LoadResourceString(gridTexts[axis]), gridGroup), axis, 0);
    gridLayout->addWidget(combo, axis, 1);
    m_gridCombos[static_cast<size_t>(axis)] = combo;
    // activated is emitted for a user's choice and not for setCurrentIndex, so ApplyGridChoice can
    // set the combo without coming back here. The spinner is told to redisplay because its member
    // was changed behind its back.
    connect(combo, &QComboBox::activated, this, [this, axis](int choice) {
      ApplyGridChoice(axis, choice);
      SendMessage(m_spins[static_cast<size_t>(axis)], kMsgSpinRedisplay);
    });
  }

  // ShowMembers and ReadControls address the checks by position, so this order has to match
  // theirs.
  const std::array<std::pair<int, int>, 5> checks = {{{kShowGridCheck, kSpacingShowGridText},
                                                      {kShowLockedCheck, kSpacingShowLockedText},
                                                      {kShowPageBreaksCheck, kSpacingShowBreaksText},
                                                      {kAutoPaginationCheck, kSpacingAutoPaginationText},
                                                      {kHideGotoLinesCheck, kSpacingHideGotoText}}};
  auto* switches = new QGridLayout;
  for (size_t i = 0; i < checks.size(); ++i) {
    m_checks[i] = new QCheckBox(LoadResourceString(checks[i].second), this);
    SetControlId(m_checks[i], checks[i].first);
    switches->addWidget(m_checks[i], static_cast<int>(i), 0);
  }

  m_splitterGroup = new QGroupBox(LoadResourceString(kSpacingSplitterGroupText), this);
  SetControlId(m_splitterGroup, kSplitterGroup);
  auto* splitterLayout = new QGridLayout(m_splitterGroup);
  m_zoomLabel = new QLabel(LoadResourceString(kSpacingZoomText), m_splitterGroup);
  SetControlId(m_zoomLabel, kZoomLabel);
  m_zoomCombo = new QComboBox(m_splitterGroup);
  m_zoomCombo->setEditable(true);
  // Otherwise Enter in the edit would add the typed text to the list as a new item.
  m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
  SetControlId(m_zoomCombo, kZoomCombo);
  m_splitterLabel = new QLabel(LoadResourceString(kSpacingSplitterText), m_splitterGroup);
  SetControlId(m_splitterLabel, kSplitterLabel);
  m_splitter = new QSlider(Qt::Horizontal, m_splitterGroup);
  m_splitter->setRange(0, kSpacingSliderTicks);
  SetControlId(m_splitter, kSplitterSlider);
  splitterLayout->addWidget(m_zoomLabel, 0, 0);
  splitterLayout->addWidget(m_zoomCombo, 0, 1);
  splitterLayout->addWidget(m_splitterLabel, 1, 0);
  splitterLayout->addWidget(m_splitter, 1, 1);

  layout->addWidget(distances, 0, 0, 1, 2);
  layout->addWidget(gridGroup, 1, 0);
  layout->addLayout(switches, 1, 1);
  layout->addWidget(m_splitterGroup, 2, 0, 1, 2);
  // Room left over goes below the controls, not into the groups.
  layout->setRowStretch(3, 1);
}

// Keeps both pointers without owning them and shows nothing yet. While either is null, Load, Apply
// and GetDefaults do nothing.
void DiagramSpacingPage::Bind(ModelProperties* properties, PageGrid* grid) {
  m_properties = properties;
  m_grid = grid;
}

SPINER* DiagramSpacingPage::GetSpin(int id) const {
  for (SPINER* spin : m_spins)
    if (spin->GetControlId() == id) return spin;
  return nullptr;
}

QCheckBox* DiagramSpacingPage::GetCheck(int id) const {
  for (QCheckBox* check : m_checks)
    if (ControlIdOf(check) == id) return check;
  return nullptr;
}

// Only an exact match counts: 24 is Normal, 25 is Custom. The fixed choices index
// kSpacingOfChoice, so they have to run from 0 to 2.
int DiagramSpacingPage::GridChoiceOf(int spacing) {
  for (int choice = kFineGrid; choice <= kCoarseGrid; ++choice)
    if (kSpacingOfChoice[choice] == spacing) return choice;
  return kCustomGrid;
}

void DiagramSpacingPage::Load() {
  if (!m_properties || !m_grid) return;
  const ModelProperties& p = *m_properties;
  m_boxDistanceX = p.boxDistance.cx;
  m_boxDistanceY = p.boxDistance.cy;
  // The line offsets have no control here. They pass through the members unchanged, and Apply
  // writes them back with the rest.
  m_lineOffset1 = p.lineOffset1;
  m_lineOffset2 = p.lineOffset2;
  m_gridX = m_grid->GetGridSpacing().cx;
  m_gridY = m_grid->GetGridSpacing().cy;
  m_showGrid = m_grid->GetShowGrid();
  m_hideGotoLines = p.hideAutomaticGotoLines;
  m_autoPagination = p.automaticPagination;
  m_gotoDistanceX = p.gotoLineDistance.cx;
  m_gotoDistanceY = p.gotoLineDistance.cy;
  m_splitterPosition = p.defaultSplitterPosition;
  m_zoom = p.defaultZoom;
  m_showLocked = m_grid->GetShowLockedBoxes();
  m_showPageBreaks = m_grid->GetShowPageBreaks();

  // Remembered so that Apply can tell whether the user moved the slider.
  m_loadedSplitterTick = SplitterTick(m_splitterPosition);
  m_splitter->setValue(m_loadedSplitterTick);
  // A stored zoom outside what the list offers is shown at the nearest end.
  const int shownZoom = std::clamp(m_zoom, kLeastZoom, kMostZoom);
  // Load can run more than once, after Get Defaults for instance, and the items would pile up
  // without this.
  m_zoomCombo->clear();
  for (const int percent : kSpacingZoomItems) m_zoomCombo->addItem(ZoomText(percent));
  int item = m_zoomCombo->findText(ZoomText(shownZoom));
  // If 33 is to be shown, "33%" is not among the seven fixed items, so it is added at index 7 and
  // selected.
  if (item < 0) {
    m_zoomCombo->addItem(ZoomText(shownZoom));
    item = m_zoomCombo->count() - 1;
  }
  m_zoomCombo->setCurrentIndex(item);
  // The members must be set by now. A spacing of 24 selects Normal, which writes the same 24 back;
  // one that fits no fixed choice selects Custom and is left alone.
  for (int axis = 0; axis < 2; ++axis) ApplyGridChoice(axis, GridChoiceOf(axis == 0 ? m_gridX : m_gridY));
  ShowMembers();
}

// Axis 0 is X and 1 is Y; a choice out of range, such as the -1 of an empty combo, is ignored. A
// fixed choice locks the spinner and overwrites its member. Custom unlocks it and keeps the value,
// so going from Coarse to Custom starts the editing at 48. The caller has to make the spinner
// redisplay.
void DiagramSpacingPage::ApplyGridChoice(int axis, int choice) {
  if (choice < kFineGrid || choice > kCustomGrid) return;
  m_gridChoice[static_cast<size_t>(axis)] = choice;
  m_gridCombos[static_cast<size_t>(axis)]->setCurrentIndex(choice);
  SendMessage(m_spins[static_cast<size_t>(axis)], kMsgSpinReadOnly, choice == kCustomGrid ? 0 : 1);
  if (choice != kCustomGrid) (axis == 0 ? m_gridX : m_gridY) = kSpacingOfChoice[choice];
}

void DiagramSpacingPage::ShowMembers() {
  for (SPINER* spin : m_spins) SendMessage(spin, kMsgSpinRedisplay);
  const int values[5] = {m_showGrid, m_showLocked, m_showPageBreaks, m_autoPagination, m_hideGotoLines};
  for (size_t i = 0; i < m_checks.size(); ++i) m_checks[i]->setChecked(values[i] != 0);
}

void DiagramSpacingPage::ReadControls() {
  // Called for its effect, not its result: a number typed last has to be in the member before
  // Apply compares it.
  for (SPINER* spin : m_spins) spin->GetValue();
  m_showGrid = m_checks[0]->isChecked() ? 1 : 0;
  m_showLocked = m_checks[1]->isChecked() ? 1 : 0;
  m_showPageBreaks = m_checks[2]->isChecked() ? 1 : 0;
  m_autoPagination = m_checks[3]->isChecked() ? 1 : 0;
  m_hideGotoLines = m_checks[4]->isChecked() ? 1 : 0;
}

int DiagramSpacingPage::ReadZoom() const {
  // The edit shows the chosen item's text, or what the user typed.
  QString text = m_zoomCombo->currentText().trimmed();
  // The second trim below serves entries such as "150 %", which leave "150 " here. Text that is no
  // whole number, such as "12.5", is refused.
  if (text.endsWith(u'%')) text.chop(1);
  bool number = false;
  const int percent = text.trimmed().toInt(&number);
  // 0 stands for a refused entry, so kLeastZoom has to stay above 0.
  if (!number || percent < kLeastZoom || percent > kMostZoom) return 0;
  return percent;
}

int DiagramSpacingPage::Apply() {
  if (!m_properties || !m_grid) return 0;
  ReadControls();
  ModelProperties& p = *m_properties;
  const Size boxDistance{m_boxDistanceX, m_boxDistanceY};
  const Size gotoDistance{m_gotoDistanceX, m_gotoDistanceY};
  // Worked out before anything is stored; after the store calls below, these fields would equal
  // the members and the result would be 0 every time.
  const int relayout = p.boxDistance != boxDistance || p.gotoLineDistance != gotoDistance ||
                               p.lineOffset1 != m_lineOffset1 || p.lineOffset2 != m_lineOffset2 ||
                               p.automaticPagination != m_autoPagination
                           ? 1
                           : 0;
  // Leaves equal fields alone, so m_changed is set by real differences. Apply never clears it.
  const auto store = [this](auto& field, auto value) {
    if (field == value) return;
    field = value;
    m_changed = true;
  };
  store(p.boxDistance, boxDistance);
  store(p.gotoLineDistance, gotoDistance);
  store(p.lineOffset1, m_lineOffset1);
  store(p.lineOffset2, m_lineOffset2);
  store(p.hideAutomaticGotoLines, m_hideGotoLines);
  store(p.automaticPagination, m_autoPagination);
  const Size gridSpacing{m_gridX, m_gridY};
  // One difference is enough to write all four values.
  if (m_grid->GetGridSpacing() != gridSpacing || m_grid->GetShowGrid() != m_showGrid ||
      m_grid->GetShowLockedBoxes() != m_showLocked || m_grid->GetShowPageBreaks() != m_showPageBreaks) {
    m_grid->SetGridSpacing(gridSpacing);
    m_grid->SetShowGrid(m_showGrid);
    m_grid->SetShowLockedBoxes(m_showLocked);
    m_grid->SetShowPageBreaks(m_showPageBreaks);
    m_changed = true;
  }
  // The slider has whole percents: an unmoved slider keeps the stored
  // position, unless that lay outside 0 to 1.
  const bool splitterValid = m_splitterPosition >= 0.0f && m_splitterPosition <= 1.0f;
  // A stored 0.375 shows as tick 37 and stays 0.375 if the slider is not moved, rather than
  // becoming 0.37. A stored 1.7 is replaced by 1.0. NaN fails both comparisons above, so it counts
  // as invalid and becomes 0.
  if (m_splitter->value() != m_loadedSplitterTick || !splitterValid)
    store(p.defaultSplitterPosition, static_cast<float>(m_splitter->value()) / kSpacingSliderTicks);
  // A refused zoom leaves the stored one as it is. The comparison is with the stored value, so one
  // that Load had to clamp is replaced by the value shown.
  if (const int zoom = ReadZoom(); zoom != 0) store(p.defaultZoom, zoom);
  return relayout;
}

// Changes the bound records and not the members. Load has to follow before the next Apply, which
// would otherwise write the old members over the defaults. The zoom, the splitter position, and
// the locked box and page break switches keep their values.
void DiagramSpacingPage::GetDefaults() {
  if (!m_properties || !m_grid) return;
  const ModelProperties& defaults = DefaultModelProperties();
  const PageGrid& defaultGrid = DefaultPageGrid();
  ModelProperties& p = *m_properties;
  p.boxDistance = defaults.boxDistance;
  p.lineOffset1 = defaults.lineOffset1;
  p.lineOffset2 = defaults.lineOffset2;
  p.hideAutomaticGotoLines = defaults.hideAutomaticGotoLines;
  p.automaticPagination = defaults.automaticPagination;
  p.gotoLineDistance = defaults.gotoLineDistance;
  m_grid->SetGridSpacing(defaultGrid.GetGridSpacing());
  m_grid->SetShowGrid(defaultGrid.GetShowGrid());
}

void DiagramSpacingPage::HideSplitterAndZoom() {
  // The hidden controls still hold what Load gave them, so ReadZoom and Apply go on working. The
  // list type is spelled out because the pointers differ in type.
  for (QWidget* control : std::initializer_list<QWidget*>{m_splitterGroup, m_splitter, m_zoomCombo, m_zoomLabel,
                                                         m_splitterLabel})
    control->hide();
}

// Accepting Enter keeps it from travelling up to the dialog, where it would press the default
// button.
void DiagramSpacingPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Returns 1 for a message it handles and 0 for others.
LRESULT DiagramSpacingPage::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  switch (id) {
    case kMsgLoadPage:
      Load();
      return 1;
    case kMsgCopyFormatFrom:
      GetDefaults();
      return 1;
    case kMsgSpinChanged:
      // A typed grid spacing only moves the combo; the edit stays writable.
      if (wParam == kGridXSpin || wParam == kGridYSpin) {
        // ApplyGridChoice is not used here because it would lock the edit during entry: typing 24
        // moves the combo to Normal, and the user must still be able to go on to 25.
        const int axis = wParam == kGridXSpin ? 0 : 1;
        const int choice = GridChoiceOf(axis == 0 ? m_gridX : m_gridY);
        m_gridChoice[static_cast<size_t>(axis)] = choice;
        m_gridCombos[static_cast<size_t>(axis)]->setCurrentIndex(choice);
      }
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopicId);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
