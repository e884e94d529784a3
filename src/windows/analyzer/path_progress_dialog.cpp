/*
 * Reports a running generation or simulation and gives the user a way to stop it. Begin places and
 * shows the window, each Progress call updates the numbers and pumps messages, and End hides it.
 * Stop only raises the analyzer's idle flag; the window stays until the engine calls End.
 */
#include "windows/analyzer/path_progress_dialog.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kProgressTitleId = 93757;
constexpr int kProgressPathLabelId = 93758;
constexpr int kProgressStepLabelId = 93759;
constexpr int kProgressElapsedLabelId = 93760;
constexpr int kProgressStopId = 93761;
constexpr qint64 kMsPerSecond = 1000;
}  // namespace

PathProgressDialog::PathProgressDialog(QWidget* parent)
    : QDialog(parent),
      m_path(new QLabel(QStringLiteral("0"))),
      m_step(new QLabel),
      m_elapsed(new QLabel),
      m_stop(new QPushButton(LoadResourceString(kProgressStopId))),
      m_notice(this) {
  setWindowTitle(LoadResourceString(kProgressTitleId));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kProgressPathLabelId), m_path);
  form->addRow(LoadResourceString(kProgressStepLabelId), m_step);
  form->addRow(LoadResourceString(kProgressElapsedLabelId), m_elapsed);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(m_stop, QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(m_stop, &QPushButton::clicked, this, [this] { Stop(); });
  // Starts the clock here as well, so that a Progress call before Begin reads a valid timer.
  m_started.start();
}

void PathProgressDialog::Begin() {
  // Restarts the clock, so that time between construction and the run is not counted.
  m_started.start();
  if (parentWidget()) {
    // The size must be settled first, because centring uses half of this window's own rectangle.
    adjustSize();
    move(parentWidget()->mapToGlobal(parentWidget()->rect().center()) - rect().center());
  }
  show();
  PumpMessages();
}

void PathProgressDialog::Progress(int step, int path) {
  m_path->setText(QString::number(path));
  m_step->setText(QString::number(step));
  // Whole seconds, rounded down: 1999 ms shows as 1.
  m_elapsed->setText(QString::number(m_started.elapsed() / kMsPerSecond));
  PumpMessages();
}

void PathProgressDialog::LetEventsRun() { PumpMessages(); }

// Sleeps without handling events, unlike LetEventsRun.
void PathProgressDialog::Pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

void PathProgressDialog::End() { hide(); }

QString PathProgressDialog::GetPathText() const { return m_path->text(); }

QString PathProgressDialog::GetStepText() const { return m_step->text(); }

bool PathProgressDialog::IsStopEnabled() const { return m_stop->isEnabled(); }

// Reached from both the button and Escape, as reject is overridden to come here instead of closing
// the dialog.
void PathProgressDialog::Stop() {
  SetAnalyzerIdle(1);
  m_stop->setEnabled(false);
}

}  // namespace vorrel
