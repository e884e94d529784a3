#pragma once

// What a running analyzer engine tells the windows and asks the user. The
// engines run on the user-interface thread; the program's observer shows
// the progress window and lets events run, so that Stop can be pressed.
// Every call does nothing by default, which is what tests and benchmarks
// want.

#include <QString>

namespace vorrel {

class AnalyzerObserver {
 public:
  virtual ~AnalyzerObserver() = default;

  // The engine starts: the progress window opens, the wait cursor shows.
  virtual void Begin() {}
  // A route or step was tried: its number and the number of the next path
  // to be kept.
  virtual void Progress(int /*step*/, int /*path*/) {}
  // Pending window events run.
  virtual void LetEventsRun() {}
  // A pause that paces the interface; it carries no result.
  virtual void Pause(int /*milliseconds*/) {}
  virtual void Beep() {}
  // True for Yes.
  virtual bool AskYesNo(const QString& /*text*/) { return true; }
  virtual void ShowMessage(const QString& /*text*/) {}
  // The engine ends, once, after a stop too: the progress window goes.
  virtual void End() {}
};

}  // namespace vorrel
