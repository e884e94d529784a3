#pragma once

// The program's one list of open modeless tool windows with their ids (the
// ids of their dialog templates). It makes a window on demand from its id,
// brings an open window back instead of opening a second one, and tells
// every open window when the selection changed. Windows are made by
// factories that each subsystem registers for its own window ids.

#include "engine/platform/geometry.h"
#include "engine/platform/message_target.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vorrel {

class DiagramObject;
class ToolWindow;

// The ids of the tool windows that the list makes from their id.
enum ToolWindowId {
  kClusterLayoutWindow = 108,
  kBoxPropertiesWindow = 117,
  kLinePropertiesWindow = 139,
  kDororevuriWindow = 150,
  kConnectionsWindow = 168,
  kFreeLinePropertiesWindow = 178,
  kFreeBoxPropertiesWindow = 180,
  kBoxInformationWindow = 202,
  kFindReplaceWindow = 290,
  kDescriptionPropertiesWindow = 294,
  kStartEndBoxesWindow = 350,
  kProbabilitiesWindow = 353,
  kWhatIfWindow = 361,
};

struct WindowListEntry {
  WindowListEntry(ToolWindow* w, int i);
  ToolWindow* window;
  // Goes stale when the window object is destroyed.
  TargetRef ref;
  int id;
};

class WindowList {
 public:
  // Makes the window object of an id with the owner as its owner window;
  // null when it cannot be made.
  using Factory = std::function<ToolWindow*(MessageTarget* owner)>;
  // The main window's rectangle in screen coordinates; none while there is
  // no main window.
  using MainWindowRect = std::function<std::optional<Rect>()>;

  WindowList() = default;
  ~WindowList();
  WindowList(const WindowList&) = delete;
  WindowList& operator=(const WindowList&) = delete;

  // The program's list.
  static WindowList& Global();

  // A second factory for an id replaces the first; an empty one removes it.
  void RegisterFactory(int id, Factory factory);
  void SetMainWindowRect(MainWindowRect source) { m_mainWindowRect = std::move(source); }

  // The open window of the id, given the target and the focus and brought
  // back over the main window when it lies wholly outside it; else a new
  // one. Null for an id with neither.
  ToolWindow* FindOrCreate(int id, DiagramObject* target, MessageTarget* owner);
  // A new window of the id with the target; added and shown when its
  // window could be made. Null for an id without a factory.
  ToolWindow* Create(int id, DiagramObject* target, MessageTarget* owner);
  // Null windows are ignored.
  void Add(ToolWindow* window, int id);
  void Remove(ToolWindow* window);
  // The first entry of the id, or of the window; null for none. Entries of
  // windows that are gone are not found.
  WindowListEntry* FindById(int id);
  WindowListEntry* FindByWindow(const ToolWindow* window);
  int IsOpen(int id) { return FindById(id) ? 1 : 0; }
  // Asks the window of the id to close.
  void Close(int id);
  // Asks every window that still has its window to close, then forgets them
  // all.
  void CloseAll();
  // Sends the selection message (wParam the number of selected objects,
  // lParam the current object) to every window that still has its window,
  // in list order. The number of windows reached.
  int Broadcast(WPARAM wParam, LPARAM lParam);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

  // A rectangle of the window's size centred on the main window.
  Rect CentreInMainWindow(const Rect& windowRect) const;

 private:
  void Prune();

  std::vector<std::unique_ptr<WindowListEntry>> m_entries;
  std::map<int, Factory> m_factories;
  MainWindowRect m_mainWindowRect;
};

}  // namespace vorrel
