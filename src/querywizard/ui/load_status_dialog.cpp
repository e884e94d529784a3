/*
 * Drives a frameless window with a text and a bar from 0 to 100. Events are processed by hand when
 * the window is shown and at each step, so it repaints while its caller keeps the event loop
 * waiting; user input stays queued meanwhile.
 */
#include "querywizard/ui/load_status_dialog.h"

#include "engine/platform/string_table.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kLoadStatusText = 4078;
}  // namespace

CLoadStatusDialog::CLoadStatusDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("loadStatus"));
  auto* layout = new QVBoxLayout(this);
  m_text = new QLabel(LoadResourceString(kLoadStatusText), this);
  m_progress = new QProgressBar(this);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  layout->addWidget(m_text);
  layout->addWidget(m_progress);
  setFixedWidth(320);
}

bool CLoadStatusDialog::SetStatus(const QString& text) {
  if (text.isEmpty()) return false;
  m_text->setText(text);
  return true;
}

QString CLoadStatusDialog::GetStatusText() const { return m_text->text(); }

void CLoadStatusDialog::ShowCentred() {
  const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  const QRect area = over ? over->geometry() : QApplication::primaryScreen()->availableGeometry();
  // The size must be final before the move, because the centre offset comes from rect().
  adjustSize();
  move(area.center() - rect().center());
  show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CLoadStatusDialog::SetProgressStep(int step) { m_step = std::max(1, step); }

void CLoadStatusDialog::StepProgress() {
  // QProgressBar ignores a value beyond its range, so without the clamp a step of 30 from 90 would
  // leave the bar at 90 instead of filling it.
  m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + m_step));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vorrel
