/*
 * Lets the user choose a shape from a group and turns it into a small transparent picture for
 * dragging. The palette holds pointers to m_shape and m_fillColour, so a click there changes the
 * choice without a setter here. The palette's message then makes OnMessage rebuild the picture and
 * post its address to the owner, which can ask for the shape code afterwards. Changing the group
 * clears the choice and stores the group in a variable that all choosers share.
 */
#include "windows/view/structure_chooser.h"

#include "engine/model/shape_library.h"
#include "engine/platform/brush.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/pen.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/view/shape_palette_wnd.h"
#include "windows/widgets/control_messages.h"

#include <QBitmap>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kFlowButtonId = 2147;
constexpr int kTreeButtonId = 2148;
constexpr int kGroupComboId = 2109;
constexpr int kPaletteId = 2149;
constexpr int kFlowTextId = 6882;
constexpr int kTreeTextId = 6883;
constexpr int kAllShapesTextId = 6356;
constexpr int kDropOnBoxTipId = 6462;
constexpr int kPreviewFillColour = 9;
constexpr char kDragPicturePath[] = ":/vorrel/BITMAPS/157";
// The picture's background, which the drag leaves transparent.
const QColor kMaskColour(0xc0, 0xc0, 0xc0);
// Three cells across and seven down, beside the scroll bar.
constexpr int kPaletteWidth = 3 * ShapePaletteWnd::kCellWidth + 20;
// The palette comes to 3 * 42 + 20 = 146 by 7 * 24 = 168 pixels.
constexpr int kPaletteHeight = 7 * ShapePaletteWnd::kCellHeight;

// Shared by every instance and written in OnGroupChanged alone; 0 stands for all shapes.
int g_currentShapeGroup = 0;
}  // namespace

int StructureChooser::GetCurrentShapeGroup() { return g_currentShapeGroup; }

StructureChooser::StructureChooser(QWidget* parent)
    : QWidget(parent),
      m_palette(new ShapePaletteWnd(&m_shape, &m_fillColour, nullptr, this)),
      m_flow(new QRadioButton(LoadResourceString(kFlowTextId), this)),
      m_tree(new QRadioButton(LoadResourceString(kTreeTextId), this)),
      m_groups(new QComboBox(this)) {
  SetControlId(m_flow, kFlowButtonId);
  SetControlId(m_tree, kTreeButtonId);
  SetControlId(m_groups, kGroupComboId);
  SetControlId(m_palette, kPaletteId);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(m_flow);
  kinds->addWidget(m_tree);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(kinds);
  layout->addWidget(m_groups);
  layout->addWidget(m_palette);
  m_palette->setFixedSize(kPaletteWidth, kPaletteHeight);
  m_palette->setToolTip(LoadResourceString(kDropOnBoxTipId));
  UpdateData(false);
  FillGroupCombo();
  m_groups->setCurrentIndex(0);
  connect(m_groups, &QComboBox::activated, this, [this] { OnGroupChanged(); });
  RebuildDragImage();
}

StructureChooser::~StructureChooser() { DetachMessages(); }

// GetKind gives the value of the last save, so call UpdateData(true) before reading it. If neither
// button is checked, the kind becomes flow.
void StructureChooser::UpdateData(bool save) {
  if (save) {
    m_kind = m_tree->isChecked() ? kTree : kFlow;
  } else {
    // Qt does not let the checked button of an auto-exclusive pair be unchecked directly. The call
    // that passes true does the work and clears the other button.
    m_flow->setChecked(m_kind == kFlow);
    m_tree->setChecked(m_kind == kTree);
  }
}

void StructureChooser::FillGroupCombo() {
  // Clearing and filling move the current index, which would otherwise emit currentIndexChanged.
  const QSignalBlocker quiet(m_groups);
  m_groups->clear();
  // This entry takes index 0, so library group i sits at combo index i + 1, the numbering that
  // SetGroup expects.
  m_groups->addItem(LoadResourceString(kAllShapesTextId));
  const ShapeLibrary& library = GetShapeLibrary();
  for (int i = 0; i < library.GetGroupCount(); ++i) m_groups->addItem(library.GetGroup(i).name);
}

void StructureChooser::OnGroupChanged() {
  // Cleared before SetGroup because the palette shows the selection through its pointer to
  // m_shape. The drag picture keeps its old content until the next RebuildDragImage.
  m_shape = 0;
  // A combo without a current entry gives -1, which becomes 0, every shape.
  g_currentShapeGroup = std::max(0, m_groups->currentIndex());
  m_palette->SetGroup(g_currentShapeGroup);
}

// If the resource can't be loaded, a plain field of the mask colour takes its place, which
// RebuildDragImage then makes fully transparent around the shape.
QPixmap StructureChooser::LoadDragPicture() {
  QPixmap picture(kDragPicturePath);
  if (picture.isNull()) {
    picture = QPixmap(kDragPictureWidth, kDragPictureHeight);
    picture.fill(kMaskColour);
  }
  return picture.scaled(kDragPictureWidth, kDragPictureHeight);
}

void StructureChooser::RebuildDragImage() {
  QPixmap picture = LoadDragPicture();
  const ShapeLibrary& library = GetShapeLibrary();
  // Code 0 means no choice. With GetShapeCount() at 100 and GetGroupShapeCount(0) at 103, the
  // drawable codes are 1 to 99 and the three that start at kFirstUserShapeCode. Any other code
  // leaves the bare picture.
  const bool builtIn = m_shape > 0 && m_shape < library.GetShapeCount();
  const bool userShape =
      m_shape >= ShapeLibrary::kFirstUserShapeCode &&
      m_shape < ShapeLibrary::kFirstUserShapeCode + library.GetGroupShapeCount(0) - library.GetShapeCount();
  if (builtIn || userShape) {
    // The painter must end with this block, since Qt refuses to set a mask on a pixmap that is
    // still being painted on.
    QPainter painter(&picture);
    PainterDC dc(painter);
    dc.SelectObject(Brush::Solid(GetPaletteColor(kPreviewFillColour)));
    dc.SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
    Rect rect(0, 0, kDragPictureWidth, kDragPictureHeight);
    // The one-pixel margin keeps the outline off the picture's edge.
    rect.DeflateRect(1, 1);
    GetShapeLibrary().DrawShape(&dc, rect, m_shape);
  }
  picture.setMask(picture.createMaskFromColor(kMaskColour));
  m_dragImage = picture;
}

void StructureChooser::EnableChildren(bool enable) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(enable);
}

LRESULT StructureChooser::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgDragStarted:
      // A shape was clicked in the palette.
      RebuildDragImage();
      // The address is that of a member, not of a local, so it stays valid while this page lives;
      // the next rebuild changes the picture behind it.
      PostToOwner(this, kMsgDragStarted, 0, reinterpret_cast<LPARAM>(&m_dragImage));
      return 1;
    case kMsgDragEnded:
      return 1;
    case kMsgGetPickedVariant:
      if (auto* out = reinterpret_cast<int*>(lParam)) *out = m_shape;
      return 1;
    // Enabling also catches up with library changes made meanwhile. With 5 groups the combo should
    // have 6 entries, and any other count makes it refill.
    case kMsgEnablePage: {
      EnableChildren(wParam != 0);
      if (wParam == 0) return 1;
      m_palette->RefreshCount();
      if (m_groups->count() != GetShapeLibrary().GetGroupCount() + 1) {
        // Read before FillGroupCombo clears the list.
        const int kept = m_groups->currentIndex();
        FillGroupCombo();
        m_groups->setCurrentIndex(kept >= 0 && kept < m_groups->count() ? kept : 0);
        // setCurrentIndex does not emit activated, so the palette and the shared group are updated
        // by hand; this also drops the chosen shape.
        OnGroupChanged();
      }
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace vorrel
