#pragma once

// The progress window the session updates while it loads a data source's
// tables. Its bar runs from 0 to 100 and stops there.

#include <QString>

namespace vorrel {

class LoadStatus {
 public:
  virtual ~LoadStatus() = default;
  // False while the window does not exist.
  virtual bool HasWindow() const = 0;
  virtual void ShowCentred() = 0;
  virtual void SetStatusText(const QString& text) = 0;
  virtual void SetProgressStep(int step) = 0;
  // Advances the bar by one step.
  virtual void StepProgress() = 0;
};

}  // namespace vorrel
