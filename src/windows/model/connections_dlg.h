#pragma once

// The Connections window: the outgoing connector and GOTO lines of the box
// selected in the diagram, each with the box it leads to, its kind and its
// text, and a check box that shows or hides the line. It follows the
// selection and remembers where it stood while the program runs.

#include "windows/widgets/tool_window_dialog.h"

#include <vector>

class QPushButton;

namespace vorrel {

class Box;
class CONNECTIONS_LIST_CTRL;
class ConnectorLine;
class DiagramModel;
class LineList;
class ViewController;
class WindowList;

class CONNECTIONS_DLG : public ToolWindowDialog {
  Q_OBJECT

 public:
  // The list control's id in the window.
  static constexpr int kListId = 2168;

  explicit CONNECTIONS_DLG(MessageTarget* owner);
  ~CONNECTIONS_DLG() override;

  // Empties the list; for a box that is not hidden the caption names the
  // box and a row is made for each line it leads from, else the list says
  // that no box is selected.
  void ShowConnectionsOf(DiagramObject* object);
  // The line of the row is shown (1) or hidden (0): GOTO lines and lines
  // whose start box decides its lines itself change directly, with an undo
  // step; the others through the "!" of the start box's script line. The
  // box is selected again afterwards. Nothing while the rows are being
  // filled, or for a row or line that is no longer there.
  void ToggleLine(int shown, int row);

  Box* GetBox() const { return m_box; }
  const std::vector<ConnectorLine*>& GetLines() const { return m_lines; }
  int IsReady() const { return m_ready; }
  CONNECTIONS_LIST_CTRL& GetList() const { return *m_list; }
  QPushButton& GetCloseButton() const { return *m_close; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override { ShowConnectionsOf(GetTarget()); }
  void OnSelectionChanged(int count, DiagramObject* current) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void SetUpColumns();
  void FillRows();
  void ListLines(LineList* list, Box* source, bool gotoList);
  void FitListToRows();
  // Whether the box and the line are still part of the layer shown.
  bool IsStillThere(const ConnectorLine* line) const;

  CONNECTIONS_LIST_CTRL* m_list;
  QPushButton* m_close;
  Box* m_box = nullptr;
  DiagramModel* m_model = nullptr;
  std::vector<ConnectorLine*> m_lines;
  int m_ready = 0;
  int m_keepPosition = 1;
  Rect m_windowRect;
};

// The Connections window is made by the program's window list for its id.
void RegisterConnectionsWindow(WindowList& list);

}  // namespace vorrel
