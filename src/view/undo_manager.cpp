#include "view/undo_manager.h"

namespace vorrel {

UndoStep* UndoManager::Record(const UndoRequest&) {
  // What a step must keep to reverse its action comes with the undo
  // records; a step that could not be reversed is not recorded.
  return nullptr;
}

int UndoManager::UndoRedo(int redo) {
  auto& from = redo ? m_redo : m_undo;
  auto& to = redo ? m_undo : m_redo;
  if (from.empty()) return 0;
  std::unique_ptr<UndoStep> step = std::move(from.back());
  from.pop_back();
  const int action = step->GetAction();
  m_lastValue = redo ? step->GetRequest().newValue : step->GetRequest().oldValue;
  to.push_back(std::move(step));
  return action;
}

void UndoManager::Clear() {
  ReleaseHeldObjects();
  m_undo.clear();
  m_redo.clear();
}

void UndoManager::ReleaseHeldObjects() {}

}  // namespace vorrel
