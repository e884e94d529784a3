/*
 * Wraps the warning list in a panel, measures the height its lines need and composes the text for
 * printing. The list's print signal leads to PrintWarnings, which prints the heading and the
 * list's current text. Two free functions put the panel into a dock bar: one creates the bar
 * hidden, the other sets its height from the panel's lines and shows it.
 */
#include "windows/widgets/warning_panel_dialog.h"

#include "engine/document/zorb_doc.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/plain_text_printer.h"
#include "windows/widgets/resizable_dock_bar.h"
#include "windows/widgets/warning_list_edit.h"

#include <QAction>
#include <QTextDocument>
#include <QMainWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

WarningPanelDialog::WarningPanelDialog(QWidget* parent) : QDialog(parent), m_list(new WarningListEdit(this)) {
  m_list->setObjectName(QString::number(kListControlId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  connect(m_list, &WarningListEdit::PrintRequested, this, &WarningPanelDialog::PrintWarnings);
}

int WarningPanelDialog::SetText(const QString* text) {
  if (text) m_list->setPlainText(*text);
  return 1;
}

QString WarningPanelDialog::GetText() const { return m_list->toPlainText(); }

int WarningPanelDialog::GetFittingHeight() const {
  // The list does not wrap, so one text block is one line on screen. Three lines with a spacing of
  // 16 and a document margin of 4 need 3 * 16 + 2 * 4 = 56, plus the widget's margins and frame.
  const int lines = std::max(1, m_list->document()->blockCount());
  const QMargins margins = m_list->contentsMargins();
  return lines * m_list->fontMetrics().lineSpacing() + 2 * static_cast<int>(m_list->document()->documentMargin()) +
         margins.top() + margins.bottom() + 2 * m_list->frameWidth();
}

QString WarningPanelDialog::BuildPrintedText() const {
  CZorbDoc* document = nullptr;
  // The message carries the address of the local pointer for the receiver to fill in. This relies
  // on SendMessage returning only after the message is handled; a posted one would write to a dead
  // variable. Without an answer the pointer stays null and the title empty.
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  const QString title = document ? document->GetTitle() : QString();
  QString heading = LoadResourceString(kPrintHeadingId);
  // A plain replacement, not printf formatting, so a percent sign in the title is printed as it
  // stands.
  heading.replace(QStringLiteral("%s"), title);
  return heading + FormatCurrentDateTime() + QStringLiteral("\n\n") + GetText();
}

void WarningPanelDialog::PrintWarnings() { PrintPlainText(BuildPrintedText()); }

ResizableDockBar* CreateWarningPanelBar(QMainWindow* frame) {
  auto* panel = new WarningPanelDialog;
  auto* bar = new ResizableDockBar(frame);
  bar->Create(frame, kWarningPanelBarId, panel, LoadResourceString(kWarningPanelTitleId), Qt::BottomDockWidgetArea);
  bar->toggleViewAction()->setData(kCmdViewWarningPanel);
  bar->hide();
  return bar;
}

void ShowWarningPanelBar(ResizableDockBar& bar, const WarningPanelDialog& panel) {
  // isHidden tells whether the bar itself was hidden, not whether it can be seen at the moment.
  if (!bar.isHidden()) return;
  const QMainWindow* frame = bar.GetFrame();
  // In a frame 900 high the limit is 300: a bar that needs 120 gets 120, one that needs 500 gets
  // 300 and its list scrolls.
  const int limit = frame ? frame->height() / 3 : panel.GetFittingHeight();
  bar.SetDepth(std::min(panel.GetFittingHeight() + ResizableDockBar::kEdgeWidth + ResizableDockBar::kMargin, limit));
  bar.show();
}

}  // namespace vorrel
