/*
 * Shows a popup with a list of names beside a preview and turns an activated row into a command
 * for the main window. One number, counted from 0, serves as list row, preview artist and command
 * offset, so the names must be added in that order. Moving through the list only changes the
 * preview; activating a row goes through Choose, which sends the command and closes the popup.
 */
#include "windows/layout/artist_dialog.h"

#include "engine/document/document_commands.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "windows/layout/artist_preview_wnd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>

namespace vorrel {

namespace {
constexpr int kFirstArtistNameId = 6514;
}  // namespace

ArtistDialog::ArtistDialog(const Rect& anchor, int placement, int currentArtist, QWidget* parent)
    : QWidget(parent, Qt::Popup), m_list(new QListWidget(this)), m_preview(new ArtistPreviewWnd(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_list);
  layout->addWidget(m_preview);
  m_preview->setFixedSize(m_preview->sizeHint());
  for (int artist = 0; artist < kArtistCount; ++artist) m_list->addItem(LoadResourceString(kFirstArtistNameId + artist));
  m_list->setFixedWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 8);
  // The row signal is not connected yet, which is why SelectArtist also tells the preview
  // directly.
  SelectArtist(currentArtist);
  connect(m_list, &QListWidget::currentRowChanged, m_preview, &ArtistPreviewWnd::SetArtist);
  connect(m_list, &QListWidget::itemActivated, this, [this] { Choose(GetSelectedArtist()); });
  m_list->installEventFilter(this);
  adjustSize();
  // Comes after adjustSize, since the left and above placements subtract the popup's final size.
  move(PlaceAgainst(anchor, placement, size()));
  m_list->setFocus();
}

int ArtistDialog::PlacementForDockArea(int area) {
  switch (area) {
    case Qt::TopToolBarArea:
      return kBelowTop;
    case Qt::RightToolBarArea:
      return kLeftOf;
    case Qt::BottomToolBarArea:
      return kAbove;
    default:
      return kBelow;
  }
}

QPoint ArtistDialog::PlaceAgainst(const Rect& anchor, int placement, QSize size) {
  switch (placement) {
    case kLeftOf:
      // The popup's right edge meets the button's left edge: with the button at 200 and a width of
      // 150, it opens at 50.
      return {anchor.left - size.width(), anchor.top};
    case kAbove:
      return {anchor.left, anchor.top - size.height()};
    default:
      return {anchor.left, anchor.bottom};
  }
}

int ArtistDialog::GetSelectedArtist() const { return m_list->currentRow(); }

void ArtistDialog::SelectArtist(int artist) {
  // An artist out of range selects the first one.
  if (artist < 0 || artist >= kArtistCount) artist = 0;
  m_list->setCurrentRow(artist);
  m_preview->SetArtist(artist);
}

void ArtistDialog::Choose(int artist) {
  if (artist >= 0 && artist < kArtistCount) {
    MessageTarget* main = ViewController::GetMainWindow();
    SendMessage(main, kMsgCommand, kDocCmdFirstArtist + static_cast<CommandId>(artist));
    PostMessage(main, kMsgApplyPositionLocks);
  }
  // Closes for an invalid number too, such as the -1 that currentRow gives when no row is current.
  close();
}

bool ArtistDialog::eventFilter(QObject* watched, QEvent* event) {
  // The event is only watched, not consumed, so the list still handles its own loss of focus.
  if (watched == m_list && event->type() == QEvent::FocusOut) close();
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorrel
