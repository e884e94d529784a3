#include "windows/model/connections_list_ctrl.h"

#include "engine/platform/message_bus.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace vorrel {

namespace {

// Draws each cell, then its right and bottom grid lines.
class GridLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
  }
};

}  // namespace

CONNECTIONS_LIST_CTRL::CONNECTIONS_LIST_CTRL(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new GridLineDelegate(this));
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  connect(this, &QTreeWidget::itemChanged, this, &CONNECTIONS_LIST_CTRL::OnItemChanged);
}

CONNECTIONS_LIST_CTRL::~CONNECTIONS_LIST_CTRL() = default;

void CONNECTIONS_LIST_CTRL::SetEmptyText(const QString& text) {
  m_emptyText = text;
  viewport()->update();
}

void CONNECTIONS_LIST_CTRL::AddRow(bool checked, const QStringList& texts) {
  auto* item = new QTreeWidgetItem(texts);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(0, Qt::Unchecked);
  m_states.push_back(Qt::Unchecked);
  addTopLevelItem(item);
  if (checked) item->setCheckState(0, Qt::Checked);
}

void CONNECTIONS_LIST_CTRL::DeleteAllRows() {
  while (topLevelItemCount() > 0) m_retired.emplace_back(takeTopLevelItem(topLevelItemCount() - 1));
  m_states.clear();
  QTimer::singleShot(0, this, [this]() { m_retired.clear(); });
}

void CONNECTIONS_LIST_CTRL::OnItemChanged(QTreeWidgetItem* item, int column) {
  const int row = indexOfTopLevelItem(item);
  if (column != 0 || row < 0 || row >= static_cast<int>(m_states.size())) return;
  const Qt::CheckState state = item->checkState(0);
  if (state == m_states[static_cast<std::size_t>(row)]) return;
  m_states[static_cast<std::size_t>(row)] = state;
  SendMessage(m_target, kMsgCheckToggled, state == Qt::Checked ? 1 : 0, row);
}

void CONNECTIONS_LIST_CTRL::paintEvent(QPaintEvent* event) {
  if (topLevelItemCount() > 0) {
    QTreeWidget::paintEvent(event);
    return;
  }
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.setFont(QApplication::font());
  const QRect area = viewport()->rect().adjusted(0, kEmptyTextTop, 0, 0);
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}

}  // namespace vorrel
