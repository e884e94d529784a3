#include "windows/layout/style_picker_bar.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/layout/artist_style_pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include <array>

namespace vorrel {

namespace {
constexpr std::array<int, StylePickerBar::kFamilyCount> kToolTipBases = {6405, 6424, 6439, 6449, 6456, 6770};
constexpr int kAssistantPictures = 6;
constexpr char kAssistantStrip[] = ":/vorrel/icons/assistant_styles.svg";
// The drag image list the page hears of; the picture itself travels with
// the drag of the window that starts it.
constexpr LPARAM kDragImage = 1;

const QImage& AssistantStrip() {
  static QImage strip;
  if (strip.isNull()) {
    QSvgRenderer renderer(QString::fromLatin1(kAssistantStrip));
    if (!renderer.isValid()) return strip;
    strip = QImage(kAssistantPictures * StylePickerBar::kButtonSize, StylePickerBar::kButtonSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    renderer.render(&painter);
  }
  return strip;
}

MessageTarget* PageOf(const QWidget* bar) { return dynamic_cast<MessageTarget*>(bar->parentWidget()); }

// The dialog over the bar's page, when it is one that hears messages.
MessageTarget* DialogOf(const QWidget* bar) {
  for (QWidget* w = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr; w; w = w->parentWidget())
    if (qobject_cast<QDialog*>(w)) return dynamic_cast<MessageTarget*>(w);
  return nullptr;
}
}  // namespace

StylePickerBar::StylePickerBar(int family, int count, int columns, QWidget* parent)
    : QWidget(parent),
      m_family(family),
      m_columns(std::max(columns, 1)),
      m_group(new QButtonGroup(this)),
      m_grid(new QGridLayout(this)) {
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(kCellSize - kButtonSize);
  m_group->setExclusive(true);
  for (int i = 0; i < count; ++i) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setFixedSize(kButtonSize + 4, kButtonSize + 4);
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->setIcon(QIcon(QPixmap::fromImage(GetPicture(family, i))));
    button->setToolTip(GetToolTipText(i));
    button->setProperty("command", kFirstButtonCommand + i);
    button->installEventFilter(this);
    m_group->addButton(button, i);
    m_buttons.push_back(button);
  }
  ShowButtons(0, count);
  connect(m_group, &QButtonGroup::idClicked, this, &StylePickerBar::OnClicked);
}

QToolButton* StylePickerBar::GetButton(int index) const {
  return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

int StylePickerBar::GetToolTipBase(int family) {
  return family >= 0 && family < kFamilyCount ? kToolTipBases[static_cast<size_t>(family)] : kToolTipBases[0];
}

QString StylePickerBar::GetToolTipText(int index) const { return LoadResourceString(GetToolTipBase(m_family) + index); }

QImage StylePickerBar::GetPicture(int family, int index) {
  if (family == kAssistantFamily) {
    const QImage& strip = AssistantStrip();
    if (strip.isNull()) return {};
    const int at = ((index % kAssistantPictures) + kAssistantPictures) % kAssistantPictures;
    return strip.copy(at * kButtonSize, 0, kButtonSize, kButtonSize);
  }
  if (family < 0 || family >= kAssistantFamily) return {};
  return ArtistStylePictures::GetPicture(static_cast<ArtistStylePictures::Family>(family), index);
}

void StylePickerBar::ClearChecks() {
  m_group->setExclusive(false);
  for (QToolButton* button : m_buttons) button->setChecked(false);
  m_group->setExclusive(true);
  m_picked = -1;
}

void StylePickerBar::Press(int index) {
  if (index < 0) {
    ClearChecks();
    return;
  }
  if (index >= GetCount()) index = 0;
  if (QToolButton* button = GetButton(index)) {
    button->setChecked(true);
    m_picked = index;
  }
}

void StylePickerBar::EnableButtons(int index, bool enable) {
  if (index < 0) {
    for (QToolButton* button : m_buttons) button->setEnabled(enable);
  } else if (QToolButton* button = GetButton(index)) {
    button->setEnabled(enable);
  }
}

void StylePickerBar::ShowButtons(int first, int count) {
  for (QToolButton* button : m_buttons) {
    m_grid->removeWidget(button);
    button->hide();
  }
  for (int i = 0; i < count && first + i < GetCount(); ++i) {
    QToolButton* button = m_buttons[static_cast<size_t>(first + i)];
    m_grid->addWidget(button, i / m_columns, i % m_columns);
    button->show();
  }
}

void StylePickerBar::ReleasePicked() {
  if (QToolButton* button = GetButton(m_picked)) button->setDown(false);
}

void StylePickerBar::OnClicked(int index) {
  m_picked = GetButton(index) && GetButton(index)->isChecked() ? index : -1;
  if (MessageTarget* dialog = DialogOf(this)) PostMessage(dialog, kMsgSetModified, 1);
  if (MessageTarget* page = PageOf(this)) PostMessage(page, kMsgStylePicked, static_cast<WPARAM>(m_picked));
}

bool StylePickerBar::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    m_pressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
    m_dragReported = false;
  } else if (event->type() == QEvent::MouseMove && !m_dragReported) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if ((move->buttons() & Qt::LeftButton) &&
        (move->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
      m_dragReported = true;
      const int index = m_group->id(button);
      Press(index);
      if (MessageTarget* page = PageOf(this))
        PostMessage(page, kMsgDragStarted, static_cast<WPARAM>(index), kDragImage);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void StylePickerBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) EnableButtons(-1, isEnabled());
  QWidget::changeEvent(event);
}

}  // namespace vorrel
