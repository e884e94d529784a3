/*
 * Shows the pictures of one style family as checkable buttons in a grid and starts a drag when one
 * is pressed. The constructor makes a button for each picture its table entry counts, then
 * SetVisibleRows sizes the page and its scroll bar. Scrolling changes the first row, after which
 * LayOutButtons shows, hides and moves the existing buttons. A press records the picked index,
 * which OnMessage hands out when asked.
 */
#include "view/ui/dororevuri_picker_page.h"

#include "controls/control_messages.h"
#include "layout/ui/artist_style_pictures.h"
#include "platform/message_bus.h"

#include <QButtonGroup>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace vorrel {

namespace {
struct StripFamily {
  int strip;
  ArtistStylePictures::Family family;
  int count;
};

// The count fixes how many buttons a page gets. A strip missing here yields a page with no buttons
// and null pictures, since FindStrip returns null for it.
constexpr StripFamily kStrips[] = {
    {DororevuriPickerPage::kIfStrip, ArtistStylePictures::kDecision, 12},
    {DororevuriPickerPage::kCaseStrip, ArtistStylePictures::kCase, 14},
    {DororevuriPickerPage::kTreeStrip, ArtistStylePictures::kTree, 9},
    {DororevuriPickerPage::kLoopStrip, ArtistStylePictures::kLoop, 6},
    {DororevuriPickerPage::kFishboneStrip, ArtistStylePictures::kFishbone, 6},
};

const StripFamily* FindStrip(int strip) {
  const auto it =
      std::find_if(std::begin(kStrips), std::end(kStrips), [strip](const StripFamily& s) { return s.strip == strip; });
  return it == std::end(kStrips) ? nullptr : &*it;
}

constexpr int kScrollBarId = 2150;
constexpr int kScrollBarWidth = 16;
}  // namespace

int DororevuriPickerPage::PictureCount(int strip) {
  const StripFamily* family = FindStrip(strip);
  return family ? family->count : 0;
}

QPixmap DororevuriPickerPage::Picture(int strip, int index) {
  const StripFamily* family = FindStrip(strip);
  return family ? QPixmap::fromImage(ArtistStylePictures::GetPicture(family->family, index)) : QPixmap();
}

DororevuriPickerPage::DororevuriPickerPage(QWidget* parent, int strip)
    : QWidget(parent), m_strip(strip), m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
  SetControlId(m_scrollBar, kScrollBarId);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  const StripFamily* family = FindStrip(strip);
  const int count = family ? family->count : 0;
  for (int i = 0; i < count; ++i) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIconSize(QSize(ArtistStylePictures::kPictureSize, ArtistStylePictures::kPictureSize));
    button->setIcon(Picture(strip, i));
    button->setFixedSize(kCellSize, kCellSize);
    group->addButton(button, i);
    // Reacts to the press and not the click, so the drag can begin while the mouse button is still
    // down.
    connect(button, &QToolButton::pressed, this, [this, i] { OnPressed(i); });
    m_buttons.push_back(button);
  }
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int row) {
    m_scrollRow = row;
    LayOutButtons();
  });
  SetVisibleRows(kDefaultVisibleRows);
}

DororevuriPickerPage::~DororevuriPickerPage() { DetachMessages(); }

void DororevuriPickerPage::SetVisibleRows(int rows) {
  m_visibleRows = std::max(1, rows);
  const int count = GetButtonCount();
  // Rounds up so that a partly filled row counts: 14 pictures make (14 + 2) / 3 = 5 rows, and with
  // 4 visible the bar runs from 0 to 1. With 12 pictures the range is empty and the bar is
  // disabled.
  const int totalRows = (count + kColumns - 1) / kColumns;
  const int lastRow = std::max(0, totalRows - m_visibleRows);
  m_scrollBar->setRange(0, lastRow);
  m_scrollBar->setEnabled(lastRow > 0);
  m_scrollBar->setGeometry(kColumns * kCellSize, 0, kScrollBarWidth, m_visibleRows * kCellSize);
  setFixedSize(kColumns * kCellSize + kScrollBarWidth, m_visibleRows * kCellSize);
  // Needed even though the bar's handler also lays out: setRange emits valueChanged only if it has
  // to move the value.
  LayOutButtons();
}

void DororevuriPickerPage::SetScrollRow(int row) { m_scrollBar->setValue(row); }

void DororevuriPickerPage::LayOutButtons() {
  const int first = m_scrollRow * kColumns;
  const int last = first + m_visibleRows * kColumns;
  for (int i = 0; i < GetButtonCount(); ++i) {
    QToolButton* button = m_buttons[static_cast<std::size_t>(i)];
    const bool shown = i >= first && i < last;
    button->setVisible(shown);
    // Positions count from the first visible button. At scroll row 1 first is 3, so button 13
    // lands in column 1, row 3, at (42, 126).
    if (shown) button->move(((i - first) % kColumns) * kCellSize, ((i - first) / kColumns) * kCellSize);
  }
}

void DororevuriPickerPage::OnPressed(int index) {
  m_picked = index;
  m_buttons[static_cast<std::size_t>(index)]->setChecked(true);
  // The message carries the address of this member, so the picture outlives the call; the next
  // press overwrites it.
  m_dragImage = Picture(m_strip, index);
  PostToOwner(this, kMsgDragStarted, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&m_dragImage));
}

LRESULT DororevuriPickerPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgDragEnded:
      // Raises the pressed button but leaves it checked, so the pick stays visible. Before the
      // first press the index is -1 and there is nothing to raise.
      if (m_picked >= 0) m_buttons[static_cast<std::size_t>(m_picked)]->setDown(false);
      return 1;
    case kMsgGetPickedVariant:
      if (auto* out = reinterpret_cast<int*>(lParam)) *out = m_picked;
      return 1;
    case kMsgEnablePage:
      for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(wParam != 0);
      // The loop has enabled the scroll bar too; it goes back to disabled when there is nothing to
      // scroll.
      if (wParam != 0) m_scrollBar->setEnabled(m_scrollBar->maximum() > 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
