/*
 * Edits the shape, size and text growth of a box in a snapshot owned by the container. The palette
 * is bound to fields of that snapshot, while the size passes through m_width and m_height, which
 * the spinners reach by pointer and StoreSize writes back as halves. Loads and preset clicks both
 * run through OnSizePreset; a typed size arrives as a spinner message and goes to OnSpinChanged,
 * which can scale the other side with it. SetFormat has to come before OnLoad, which does nothing
 * without a snapshot.
 */
#include "windows/view/box_shape_page.h"

#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/shape_size_presets.h"
#include "windows/view/shape_palette_wnd.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vorrel {

namespace {
bool g_maintainProportions = true;

constexpr int kShapeHelpTopicId = 277;
constexpr int kAllShapesTextId = 6356;
constexpr QSize kShapePaletteSize(6 * ShapePaletteWnd::kCellWidth + 20, 5 * ShapePaletteWnd::kCellHeight);
enum ShapeTextId {
  kShapePaletteText = 41540,
  kShapeSizeText,
  kShapeFirstPresetText,  // Tiny, Small, Medium, Large, Custom
  // The five preset texts take 41542 to 41546, so this one continues at 41547. The constructor
  // relies on that run when it adds the preset index to the first id.
  kShapeHorizontalText = kShapeFirstPresetText + 5,
  kShapeVerticalText,
  kShapeMaintainText,
  kShapeAutoGrowText,
};
// "min,max,step" and a length shown in the user's unit.
constexpr char kShapeSpinRange[] = "1,500,2,pic";
}  // namespace

bool BoxShapePage::MaintainProportions() { return g_maintainProportions; }
// Changes the variable alone: a page shows the new value at its next load, and a ReadControls
// before that overwrites it with the state of the check box.
void BoxShapePage::SetMaintainProportions(bool on) { g_maintainProportions = on; }

BoxShapePage::BoxShapePage(QWidget* parent) : PropertyPage(parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(LoadResourceString(kShapePaletteText), this), 0, 0);
  m_groups = new QComboBox(this);
  SetControlId(m_groups, kGroupCombo);
  m_groups->addItem(LoadResourceString(kAllShapesTextId));
  const ShapeLibrary& library = GetShapeLibrary();
  // Entry 0 stands for all shapes, so library group i sits at entry i + 1. The entry number goes
  // to SetGroup unchanged.
  for (int i = 0; i < library.GetGroupCount(); ++i) m_groups->addItem(library.GetGroup(i).name);
  m_groups->setCurrentIndex(0);
  grid->addWidget(m_groups, 0, 1);
  m_palette = new ShapePaletteWnd(nullptr, nullptr, nullptr, this);
  SetControlId(m_palette, kPaletteFrame);
  m_palette->setFixedSize(kShapePaletteSize);
  grid->addWidget(m_palette, 1, 0, 1, 2);

  auto* sizeGroup = new QGroupBox(LoadResourceString(kShapeSizeText), this);
  QGridLayout* size = AddFramedGroup(grid, sizeGroup, 0, 2, 2, 1);
  auto* presets = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    m_presets[i] = new QRadioButton(LoadResourceString(kShapeFirstPresetText + i), this);
    SetControlId(m_presets[i], kFirstPresetRadio + i);
    presets->addButton(m_presets[i], i);
    size->addWidget(m_presets[i], i, 0, 1, 2);
  }
  // The spinners get pointers to the page's own members, and their limits as maximum first, then
  // minimum.
  m_widthSpin = new SPINER(kWidthSpin, &m_width, true, kMaximumSize, kMinimumSize, 1, this);
  m_heightSpin = new SPINER(kHeightSpin, &m_height, true, kMaximumSize, kMinimumSize, 1, this);
  const int spinTexts[2] = {kShapeHorizontalText, kShapeVerticalText};
  SPINER* spins[2] = {m_widthSpin, m_heightSpin};
  for (int i = 0; i < 2; ++i) {
    SetControlId(spins[i], spins[i]->GetControlId());
    spins[i]->SetWindowText(QLatin1String(kShapeSpinRange));
    spins[i]->Initialize();
    // Only a custom size is picked here; a preset's stays as it is.
    SendMessage(spins[i], kMsgSpinReadOnly, 1);
    size->addWidget(new QLabel(LoadResourceString(spinTexts[i]), this), 5 + i, 0);
    size->addWidget(spins[i], 5 + i, 1);
  }
  m_maintain = new QCheckBox(LoadResourceString(kShapeMaintainText), this);
  SetControlId(m_maintain, kMaintainCheck);
  size->addWidget(m_maintain, 7, 0, 1, 2);
  m_autoGrow = new QCheckBox(LoadResourceString(kShapeAutoGrowText), this);
  SetControlId(m_autoGrow, kAutoGrowCheck);
  grid->addWidget(m_autoGrow, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);

  // Connected after the combo box is filled, so that filling it runs no handler. The click signals
  // are not sent by setChecked, which lets OnLoad set the buttons without starting an edit.
  connect(presets, &QButtonGroup::idClicked, this, [this](int) { OnSizePreset(); });
  connect(m_maintain, &QCheckBox::clicked, this, [this] {
    ReadControls();
    NotifyModified(true);
  });
  connect(m_autoGrow, &QCheckBox::clicked, this, [this] { OnAutoGrow(); });
  connect(m_groups, &QComboBox::currentIndexChanged, this, [this](int group) { m_palette->SetGroup(group); });
}

BoxShapePage::~BoxShapePage() = default;

void BoxShapePage::SetFormat(ObjectFormat* format) {
  m_format = format;
  if (format) {
    m_palette->SetBindings(&format->box[kBoxPartShapeCode], &format->style[0], &format->style[1]);
  } else {
    // Clears the palette's pointers too, so it keeps none into a snapshot that may go away.
    m_palette->SetBindings(nullptr, nullptr, nullptr);
  }
  m_palette->SetFormatSnapshot(format);
}

SPINER* BoxShapePage::GetSpin(int id) const {
  if (id == kWidthSpin) return m_widthSpin;
  if (id == kHeightSpin) return m_heightSpin;
  return nullptr;
}

int BoxShapePage::GetHelpTopic() const { return kShapeHelpTopicId; }

void BoxShapePage::ReadControls() {
  // With no radio checked, m_preset keeps its value.
  for (int i = 0; i < 5; ++i)
    if (m_presets[i]->isChecked()) m_preset = i;
  g_maintainProportions = m_maintain->isChecked();
}

void BoxShapePage::StoreSize() {
  if (!m_format) return;
  // The snapshot holds half sizes in whole units: a width of 120 is stored as 60 and doubled again
  // by OnLoad, while 101 is stored as 50 and comes back as 100.
  m_format->halfSize = Size(m_width / 2, m_height / 2);
}

void BoxShapePage::RefreshSpinners() {
  SendMessage(m_widthSpin, kMsgSpinRedisplay);
  SendMessage(m_heightSpin, kMsgSpinRedisplay);
}

void BoxShapePage::OnLoad(DiagramObject*) {
  if (!m_format) return;
  m_width = 2 * m_format->halfSize.cx;
  m_height = 2 * m_format->halfSize.cy;
  m_preset = GetSizePreset(m_width, m_height);
  m_previousWidth = m_width;
  m_previousHeight = m_height;
  // The radios and the check box must be set before OnSizePreset, which reads them back through
  // ReadControls; otherwise an old preset would replace the one just found, and an old check mark
  // the program-wide setting.
  m_presets[m_preset]->setChecked(true);
  m_maintain->setChecked(g_maintainProportions);
  m_autoGrow->setChecked(m_format->box[kBoxPartGrowToText] != 0);
  // A size beyond the spinners' range is shown clamped but stays the box's
  // until the user changes it.
  const Size loaded = m_format->halfSize;
  OnSizePreset();
  if (m_preset == kShapeCustom) m_format->halfSize = loaded;
  // Has to follow OnSizePreset, which reports a change even when it runs as part of a load.
  NotifyModified(false);
  m_palette->update();
}

void BoxShapePage::OnSizePreset() {
  ReadControls();
  // Custom has no size of its own, so the width and height stay as they were and become the
  // starting point for typing.
  if (m_preset != kShapeCustom) {
    const Size size = GetPresetBoxSize(m_preset);
    m_width = size.cx;
    m_height = size.cy;
  }
  const bool custom = m_preset == kShapeCustom;
  RefreshSpinners();
  // Depends on the page being enabled already, so a container enables the page before loading it,
  // as BoxPropertiesDialog does. Otherwise the check box stays off even for a custom size.
  m_maintain->setEnabled(custom && isEnabled());
  SendMessage(m_widthSpin, kMsgSpinReadOnly, custom ? 0 : 1);
  SendMessage(m_heightSpin, kMsgSpinReadOnly, custom ? 0 : 1);
  StoreSize();
  NotifyModified(true);
}

void BoxShapePage::OnSpinChanged(int id) {
  if (g_maintainProportions) {
    // Rounded to the nearest unit; a side of no length keeps the other.
    if (id == kWidthSpin && m_previousWidth > 0) {
      // The spinner has already changed m_width, so the ratio comes from the remembered sides.
      // From 100 by 45, a width of 110 gives 49.5, and adding 0.5 before the cut makes the height
      // 50. Working in double also keeps the product from overflowing an int.
      m_height = static_cast<int>(static_cast<double>(m_previousHeight) * m_width / m_previousWidth + 0.5);
      SendMessage(m_heightSpin, kMsgSpinRedisplay);
    } else if (id == kHeightSpin && m_previousHeight > 0) {
      m_width = static_cast<int>(static_cast<double>(m_previousWidth) * m_height / m_previousHeight + 0.5);
      SendMessage(m_widthSpin, kMsgSpinRedisplay);
    }
  }
  // Remembered after the scaling, which still needs the old sides.
  m_previousWidth = m_width;
  m_previousHeight = m_height;
  StoreSize();
  NotifyModified(true);
}

void BoxShapePage::OnAutoGrow() {
  ReadControls();
  if (m_format) m_format->box[kBoxPartGrowToText] = m_autoGrow->isChecked() ? 1 : 0;
  NotifyModified(true);
}

bool BoxShapePage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  // Fills the snapshot alone; the radios and spinners follow when the caller runs OnLoad. The
  // growth flag and the styles are not taken over.
  m_format->box[kBoxPartShapeCode] = defaults->box[kBoxPartShapeCode];
  m_format->halfSize = defaults->halfSize;
  return true;
}

LRESULT BoxShapePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgSpinChanged) {
    // The message is used for its control id alone, so the new value must already be in m_width or
    // m_height.
    OnSpinChanged(static_cast<int>(wParam));
    return 1;
  }
  return PropertyPage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
