#pragma once

// The control's print preview. The control has no frame to show a preview
// in, so each preview opens a window of its own that fills the screen
// without a caption, with the preview's tool bar over the pages. Its Print
// button ends the preview and leaves the printing to the view that opened
// it, which prints as its own print command does once the preview is over.

#include "engine/platform/command_ids.h"

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace vorrel {

class UserNotice;

class PREVIEW_VIEW : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTitleId = 43030;  // "Vorrel ActiveX PrintPreview"
  static constexpr int kCommandFailedId = 43100;  // "Command failed."
  static constexpr CommandId kCmdClose = 58112;
  static constexpr CommandId kCmdNumPage = 58113;
  static constexpr CommandId kCmdNextPage = 58114;
  static constexpr CommandId kCmdPrevPage = 58115;
  static constexpr CommandId kCmdPrint = 58116;
  static constexpr CommandId kCmdZoomIn = 58117;
  static constexpr CommandId kCmdZoomOut = 58118;
  // Zoom steps above the whole page, each twice the one before.
  static constexpr int kMostZoomSteps = 2;

  using PaintPages = std::function<void(QPrinter*)>;

  // Pages painted by paint on the printer; owner is the view that previews.
  PREVIEW_VIEW(QPrinter& printer, PaintPages paint, QWidget* owner);

  // Shows the preview until the user closes it; true when he chose Print.
  // Pages that cannot be painted at all tell the user the command failed
  // and show no window.
  static bool Run(QPrinter& printer, const PaintPages& paint, QWidget* owner, UserNotice& notice);

  bool IsCommandEnabled(CommandId id) const;
  void RunCommand(CommandId id);
  bool WasPrintChosen() const { return m_printChosen; }
  QToolBar* GetToolBar() const { return m_toolBar; }
  QPrintPreviewWidget* GetPreviewWidget() const { return m_preview; }
  int GetZoomStep() const { return m_zoomStep; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddButton(CommandId id, int textId);
  void ApplyZoom();
  // Paints the pages and sets the buttons by their count.
  void PaintPagesNow();
  // The buttons' states at once, not at the next idle moment.
  void UpdateButtons();

  QToolBar* m_toolBar;
  QPrintPreviewWidget* m_preview;
  std::map<CommandId, QAction*> m_buttons;
  double m_fitZoom = 1.0;
  int m_zoomStep = 0;
  bool m_twoPages = false;
  bool m_printChosen = false;
  bool m_pagesPainted = false;
};

}  // namespace vorrel
