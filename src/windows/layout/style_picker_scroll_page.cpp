#include "windows/layout/style_picker_scroll_page.h"

#include "engine/platform/message_bus.h"
#include "windows/layout/style_picker_bar.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace vorrel {

namespace {
struct ScrollStrip {
  int bitmapId;
  int count;
  int family;
};
constexpr ScrollStrip kScrollStrips[] = {
    {StylePickerScrollPage::kIfStrip, 12, StylePickerBar::kIfFamily},
    {StylePickerScrollPage::kCaseStrip, 14, StylePickerBar::kCaseFamily},
    {StylePickerScrollPage::kTreeStrip, 9, StylePickerBar::kTreeFamily},
    {StylePickerScrollPage::kLoopStrip, 6, StylePickerBar::kLoopFamily},
    {StylePickerScrollPage::kFishboneStrip, 6, StylePickerBar::kFishboneFamily},
};

const ScrollStrip* FindStrip(int bitmapId) {
  for (const ScrollStrip& strip : kScrollStrips)
    if (strip.bitmapId == bitmapId) return &strip;
  return nullptr;
}
}  // namespace

int StylePickerScrollPage::GetFamilyOf(int bitmapId) {
  const ScrollStrip* strip = FindStrip(bitmapId);
  return strip ? strip->family : StylePickerBar::kIfFamily;
}

int StylePickerScrollPage::GetCountOf(int bitmapId) {
  const ScrollStrip* strip = FindStrip(bitmapId);
  return strip ? strip->count : 0;
}

int StylePickerScrollPage::GetScrollRange(int count, int rows) {
  return std::max(count / kColumns - rows + count % kColumns, 0);
}

StylePickerScrollPage::StylePickerScrollPage(QWidget* parent, int bitmapId)
    : QWidget(parent),
      m_bitmapId(bitmapId),
      m_bar(new StylePickerBar(GetFamilyOf(bitmapId), GetCountOf(bitmapId), kColumns, this)),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_bar, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(m_scrollBar);
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setPageStep(1);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, &StylePickerScrollPage::SetRow);
  UpdateScrollRange();
  SetRow(0);
}

StylePickerScrollPage::~StylePickerScrollPage() { DetachMessages(); }

void StylePickerScrollPage::SetVisibleRows(int rows) {
  m_rows = std::max(rows, 1);
  UpdateScrollRange();
  SetRow(std::min(m_row, m_scrollBar->maximum()));
}

void StylePickerScrollPage::UpdateScrollRange() {
  const int range = GetScrollRange(m_bar->GetCount(), m_rows);
  m_scrollBar->setRange(0, range);
  m_scrollBar->setEnabled(range > 0);
}

void StylePickerScrollPage::SetRow(int row) {
  m_row = std::clamp(row, 0, m_scrollBar->maximum());
  if (m_scrollBar->value() != m_row) m_scrollBar->setValue(m_row);
  const int first = m_row * kColumns;
  m_bar->ShowButtons(first, m_rows * kColumns);
  m_picked = -1;
  for (int i = first; i < first + m_rows * kColumns && i < m_bar->GetCount(); ++i) {
    if (m_bar->GetButton(i)->isChecked()) {
      m_picked = i;
      break;
    }
  }
}

LRESULT StylePickerScrollPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgStylePicked:
      m_picked = static_cast<int>(static_cast<LPARAM>(wParam));
      return 1;
    case kMsgDragStarted:
      m_picked = static_cast<int>(static_cast<LPARAM>(wParam));
      SendMessage(dynamic_cast<MessageTarget*>(parentWidget()), id, wParam, lParam);
      return 1;
    case kMsgDragEnded:
      m_bar->ReleasePicked();
      SendMessage(dynamic_cast<MessageTarget*>(parentWidget()), id, wParam, lParam);
      return 1;
    case kMsgEnablePage:
      m_bar->setEnabled(wParam != 0);
      m_scrollBar->setEnabled(wParam != 0 && m_scrollBar->maximum() > 0);
      return 1;
    case kMsgGetPickedVariant:
      if (auto* out = reinterpret_cast<int*>(lParam)) *out = m_picked;
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
