/*
 * Shows a print preview dialog and reports whether the user chose to print; the printing itself is
 * left to the caller. Run builds the dialog, paints the pages and only then enters the modal loop.
 * The buttons and RunCommand share IsCommandEnabled, so the limits on pages, zoom and view mode
 * are kept in one place, and UpdateButtons renews the buttons after a command has changed the
 * view.
 */
#include "control/ui/preview_view_ocx.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace vorrel {

namespace {
constexpr int kPrintTextId = 43031;
constexpr int kNextPageTextId = 43032;
constexpr int kPrevPageTextId = 43033;
constexpr int kTwoPageTextId = 43034;
constexpr int kOnePageTextId = 43035;
constexpr int kZoomInTextId = 43036;
constexpr int kZoomOutTextId = 43037;
constexpr int kCloseTextId = 43038;
}  // namespace

PREVIEW_VIEW::PREVIEW_VIEW(QPrinter& printer, PaintPages paint, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint),
      m_toolBar(new QToolBar(this)),
      m_preview(new QPrintPreviewWidget(&printer, this)) {
  setObjectName(QStringLiteral("printPreview"));
  setWindowTitle(LoadResourceString(kTitleId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  AddButton(kCmdPrint, kPrintTextId);
  AddButton(kCmdNextPage, kNextPageTextId);
  AddButton(kCmdPrevPage, kPrevPageTextId);
  AddButton(kCmdNumPage, kTwoPageTextId);
  AddButton(kCmdZoomIn, kZoomInTextId);
  AddButton(kCmdZoomOut, kZoomOutTextId);
  AddButton(kCmdClose, kCloseTextId);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_preview, 1);
  m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  m_preview->fitInView();
  // paint is what draws the pages, so it is connected before any updatePreview call asks for them.
  connect(m_preview, &QPrintPreviewWidget::paintRequested, this, std::move(paint));
  connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PREVIEW_VIEW::UpdateButtons);
}

bool PREVIEW_VIEW::Run(QPrinter& printer, const PaintPages& paint, QWidget* owner, UserNotice& notice) {
  PREVIEW_VIEW preview(printer, paint, owner);
  preview.setWindowState(Qt::WindowMaximized);
  // Painting lets events run. Done while the window shows, a click on Close
  // or Print could end the dialog before its loop starts, which would then
  // wait for ever on a hidden window; so the pages are painted first.
  preview.PaintPagesNow();
  if (preview.m_preview->pageCount() == 0) {
    // No page came out of the painting: the user gets a message, and the caller gets false, the
    // same as when the preview is closed without Print.
    notice.ShowMessage(LoadResourceString(kCommandFailedId));
    return false;
  }
  preview.exec();
  return preview.WasPrintChosen();
}

void PREVIEW_VIEW::AddButton(CommandId id, int textId) {
  QAction* action = m_toolBar->addAction(LoadResourceString(textId));
  action->setObjectName(QStringLiteral("command%1").arg(id));
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  m_buttons[id] = action;
}

void PREVIEW_VIEW::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The buttons need the number of pages.
  if (!m_pagesPainted) PaintPagesNow();
}

void PREVIEW_VIEW::PaintPagesNow() {
  m_preview->updatePreview();
  // Tells showEvent, which runs inside exec after Run has painted, not to paint a second time.
  m_pagesPainted = true;
  UpdateButtons();
}

bool PREVIEW_VIEW::IsCommandEnabled(CommandId id) const {
  switch (id) {
    case kCmdNextPage:
      return m_preview->currentPage() < m_preview->pageCount();
    case kCmdPrevPage:
      return m_preview->currentPage() > 1;
    case kCmdNumPage:
      // Two pages side by side need a second page.
      return m_twoPages || m_preview->pageCount() > 1;
    case kCmdZoomIn:
      return m_zoomStep < kMostZoomSteps;
    case kCmdZoomOut:
      return m_zoomStep > 0;
    case kCmdPrint:
    case kCmdClose:
      return true;
    default:
      return false;
  }
}

void PREVIEW_VIEW::RunCommand(CommandId id) {
  // The guard also keeps the state in range: m_zoomStep stays from 0 to kMostZoomSteps, and page
  // changes stay within the document.
  if (!IsCommandEnabled(id)) return;
  switch (id) {
    case kCmdNextPage:
      m_preview->setCurrentPage(m_preview->currentPage() + 1);
      break;
    case kCmdPrevPage:
      m_preview->setCurrentPage(m_preview->currentPage() - 1);
      break;
    case kCmdNumPage:
      m_twoPages = !m_twoPages;
      m_preview->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
      // The text names the mode a click leads to, not the one showing.
      m_buttons[kCmdNumPage]->setText(LoadResourceString(m_twoPages ? kOnePageTextId : kTwoPageTextId));
      ApplyZoom();
      break;
    case kCmdZoomIn:
      // The steps are measured from the whole page as it shows now.
      if (m_zoomStep == 0) m_fitZoom = m_preview->zoomFactor();
      ++m_zoomStep;
      ApplyZoom();
      break;
    case kCmdZoomOut:
      --m_zoomStep;
      ApplyZoom();
      break;
    case kCmdPrint:
      // Set before accept() ends the loop, because Run asks WasPrintChosen as soon as exec
      // returns. Returning here skips the button update, which a closing dialog does not need.
      m_printChosen = true;
      accept();
      return;
    case kCmdClose:
      reject();
      return;
    default:
      return;
  }
  UpdateButtons();
}

// Each step doubles the whole-page zoom: from a fit of 0.4, steps 1 and 2 give 0.8 and 1.6. Step 0
// fits the page again instead of using the stored factor, so it follows the present window size
// and view mode.
void PREVIEW_VIEW::ApplyZoom() {
  if (m_zoomStep == 0)
    m_preview->fitInView();
  else
    m_preview->setZoomFactor(m_fitZoom * std::pow(2.0, m_zoomStep));
}

void PREVIEW_VIEW::UpdateButtons() {
  for (const auto& [id, action] : m_buttons) action->setEnabled(IsCommandEnabled(id));
}

}  // namespace vorrel
