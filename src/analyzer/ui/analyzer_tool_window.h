#pragma once

// The Analyzer's tool windows Probabilities and What IF ? in their first
// form: each opens through the window list for the current object, shows
// its title and the object it works on, and records the targets it was
// given, until its own pages are built.

#include "controls/tool_window_dialog.h"

#include <QString>

#include <vector>

class QLabel;

namespace vorrel {

class WindowList;

class AnalyzerToolWindow : public ToolWindowDialog {
  Q_OBJECT

 public:
  AnalyzerToolWindow(int id, MessageTarget* owner);

  int GetId() const { return m_id; }
  const std::vector<DiagramObject*>& GetTargets() const { return m_targets; }

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  int m_id;
  QLabel* m_target;
  std::vector<DiagramObject*> m_targets;
};

// Registers these two windows and Start & End Boxes with the list.
void RegisterAnalyzerToolWindows(WindowList& list);

}  // namespace vorrel
