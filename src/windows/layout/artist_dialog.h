#pragma once

// The Artist drop-down: a small popup under (or beside) the Artist button
// of a tool bar with the eleven artists' names and a preview of the styles
// the chosen one gives. Choosing an artist sends its command to the main
// window, which applies it, and closes the popup; so does the list losing
// the focus.

#include "engine/platform/geometry.h"

#include <QWidget>

class QListWidget;

namespace vorrel {

class ArtistPreviewWnd;

class ArtistDialog : public QWidget {
  Q_OBJECT

 public:
  // Where the popup opens against its button: below it (0 and 1, a tool
  // bar docked at the top or floating), to its left (2, docked right),
  // above it (3, docked at the bottom).
  enum Placement { kBelow = 0, kBelowTop = 1, kLeftOf = 2, kAbove = 3 };
  static constexpr int kArtistCount = 11;

  // anchor: the button in screen pixels. Deletes itself when it closes.
  ArtistDialog(const Rect& anchor, int placement, int currentArtist, QWidget* parent = nullptr);

  // The placement mode of a tool bar docked at a side of the main window
  // (Qt::ToolBarArea).
  static int PlacementForDockArea(int area);
  // The top-left corner for the popup's size.
  static QPoint PlaceAgainst(const Rect& anchor, int placement, QSize size);

  int GetSelectedArtist() const;
  void SelectArtist(int artist);
  // The choice: the artist's command goes to the main window, the position
  // locks follow, and the popup closes.
  void Choose(int artist);
  QListWidget& GetList() { return *m_list; }
  ArtistPreviewWnd& GetPreview() { return *m_preview; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* m_list;
  ArtistPreviewWnd* m_preview;
};

}  // namespace vorrel
