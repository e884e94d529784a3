#pragma once

// "Path Progress": the modeless window a path generation or simulation
// shows while it runs. It counts paths and steps, shows the elapsed
// seconds and offers Stop. It is also the engine's observer: it lets events
// run at each report, so that Stop, the diagram and the other windows stay
// responsive, and it asks the user through message boxes.

#include "engine/analyzer/analyzer_observer.h"
#include "windows/widgets/message_box_notice.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QPushButton;

namespace vorrel {

class PathProgressDialog : public QDialog, public AnalyzerObserver {
 public:
  explicit PathProgressDialog(QWidget* parent = nullptr);

  void Begin() override;
  void Progress(int step, int path) override;
  void LetEventsRun() override;
  void Pause(int milliseconds) override;
  void Beep() override { m_notice.Beep(); }
  bool AskYesNo(const QString& text) override { return m_notice.AskYesNo(text); }
  void ShowMessage(const QString& text) override { m_notice.ShowMessage(text); }
  void End() override;

  QString GetPathText() const;
  QString GetStepText() const;
  bool IsStopEnabled() const;
  // Stop asks the engine to stop; the engine closes the window when it
  // ends, so the button only goes grey.
  void Stop();

 protected:
  // Escape stops as the button does.
  void reject() override { Stop(); }

 private:
  QLabel* m_path;
  QLabel* m_step;
  QLabel* m_elapsed;
  QPushButton* m_stop;
  QElapsedTimer m_started;
  MessageBoxNotice m_notice;
};

}  // namespace vorrel
