/*
 * Shows the text of the object the window works on: a selection change hands the current object to
 * SetTarget, and OnTargetChanged records the target and fills the label. The windows are made by
 * factories that the window list holds by id.
 */
#include "analyzer/ui/analyzer_tool_window.h"

#include "analyzer/ui/start_end_boxes_dialog.h"
#include "model/box.h"
#include "platform/string_table.h"
#include "view/window_list.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kProbabilitiesTitle = 93731;
constexpr int kWhatIfTitle = 93732;

int TitleOf(int id) {
  return id == kProbabilitiesWindow ? kProbabilitiesTitle : kWhatIfTitle;
}
}  // namespace

AnalyzerToolWindow::AnalyzerToolWindow(int id, MessageTarget* owner)
    : ToolWindowDialog(owner), m_id(id), m_target(new QLabel(this)) {
  setWindowTitle(LoadResourceString(TitleOf(id)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_target);
}

void AnalyzerToolWindow::OnTargetChanged() {
  m_targets.push_back(GetTarget());
  // A null target, or an object that is not a box, gives null here and so an empty label.
  const auto* box = dynamic_cast<const Box*>(GetTarget());
  m_target->setText(box ? box->GetTextWithoutPrefix() : QString());
}

void AnalyzerToolWindow::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void RegisterAnalyzerToolWindows(WindowList& list) {
  // Each factory captures its id by value, because the loop variable is gone when the list calls
  // it.
  for (int id : {kProbabilitiesWindow, kWhatIfWindow})
    list.RegisterFactory(id, [id](MessageTarget* owner) { return new AnalyzerToolWindow(id, owner); });
  RegisterStartEndBoxesWindow(list);
}

}  // namespace vorrel
