#pragma once

// The undo and redo history of one diagram. Each edit asks for a step with
// its action code before (or, for mouse moves, right after) it changes the
// layer; undoing a step moves it to the redo list and back. The steps
// themselves, what each action code keeps and how it is reversed, join it
// with the undo records; until then nothing is recorded.

#include <QString>

#include <deque>
#include <memory>

namespace vorrel {

class ViewController;

// What an edit hands over when it asks for an undo step.
struct UndoRequest {
  int action = 0;
  int oldValue = 0;
  void* target = nullptr;
  int x = 0;
  int y = 0;
  int newValue = 0;
  QString text;
};

// One recorded step: the request it was recorded for.
class UndoStep {
 public:
  explicit UndoStep(UndoRequest request) : m_request(std::move(request)) {}
  int GetAction() const { return m_request.action; }
  const UndoRequest& GetRequest() const { return m_request; }

 private:
  UndoRequest m_request;
};

class UndoManager {
 public:
  void SetController(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }

  // The step recorded for the request, null when nothing was recorded.
  // Recording a step empties the redo list.
  UndoStep* Record(const UndoRequest& request);
  // Undoes the newest step (redo 0) or redoes the newest undone one; the
  // step's action code, 0 when its list was empty.
  int UndoRedo(int redo);
  // The value the last undo or redo left for its caller.
  int GetLastValue() const { return m_lastValue; }

  int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
  int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
  // Releases the objects held by the steps and empties both lists.
  void Clear();
  // Releases the objects that steps still hold, before the layers go.
  void ReleaseHeldObjects();

 private:
  ViewController* m_controller = nullptr;
  std::deque<std::unique_ptr<UndoStep>> m_undo;
  std::deque<std::unique_ptr<UndoStep>> m_redo;
  int m_lastValue = -1;
};

}  // namespace vorrel
