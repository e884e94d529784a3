/*
 * Keeps open tool windows findable by id without owning them: each entry pairs a raw window
 * pointer with a reference that shows whether the window object still exists. A window made
 * through a registered factory enters the list together with a back pointer to it, and its
 * destructor uses that pointer to leave. Lookups first drop entries whose window is gone, so the
 * raw pointer of an entry they return can be used. Calls that can close windows during a walk work
 * from a copy of the references, because closing changes the entries.
 */
#include "engine/view/window_list.h"

#include "engine/platform/message_bus.h"
#include "engine/view/tool_window.h"

#include <algorithm>

namespace vorrel {

namespace {
// Edges that just touch do not count as outside: with main.right at 1000, a window whose left is
// 1000 stays put, and one at 1001 is outside.
bool LiesWhollyOutside(const Rect& r, const Rect& main) {
  return r.left > main.right || r.right < main.left || r.bottom < main.top || r.top > main.bottom;
}
}  // namespace

ToolWindow::~ToolWindow() {
  if (m_list) m_list->Remove(this);
}

WindowListEntry::WindowListEntry(ToolWindow* w, int i) : window(w), ref(w->Ref()), id(i) {}

WindowList::~WindowList() {
  // Windows that outlive the list must not reach it when they go.
  for (const auto& entry : m_entries) {
    // The reference is asked first, because the raw pointer may belong to a window object already
    // destroyed.
    if (entry->ref.IsAlive()) entry->window->m_list = nullptr;
  }
}

WindowList& WindowList::Global() {
  static WindowList list;
  return list;
}

void WindowList::RegisterFactory(int id, Factory factory) {
  if (factory)
    m_factories[id] = std::move(factory);
  else
    m_factories.erase(id);
}

ToolWindow* WindowList::FindOrCreate(int id, DiagramObject* target, MessageTarget* owner) {
  const WindowListEntry* entry = FindById(id);
  if (!entry) return Create(id, target, owner);
  ToolWindow* window = entry->window;
  window->SetTarget(target);
  if (!window->HasWindow()) return window;
  window->TakeFocus();
  const std::optional<Rect> main = m_mainWindowRect ? m_mainWindowRect() : std::nullopt;
  const Rect rect = window->GetWindowRect();
  // A window still partly over the main window keeps the place the user gave it.
  if (main && LiesWhollyOutside(rect, *main)) window->MoveWindow(CentreInMainWindow(rect));
  return window;
}

ToolWindow* WindowList::Create(int id, DiagramObject* target, MessageTarget* owner) {
  const auto factory = m_factories.find(id);
  if (factory == m_factories.end()) return nullptr;
  ToolWindow* window = factory->second(owner);
  if (!window) return nullptr;
  window->SetTarget(target);
  // An object whose window could not be made is still returned, but is not listed here, so a later
  // lookup of the id does not find it through this call.
  if (window->HasWindow()) {
    Add(window, id);
    window->ShowNormal();
  }
  return window;
}

void WindowList::Add(ToolWindow* window, int id) {
  if (!window) return;
  window->m_list = this;
  m_entries.push_back(std::make_unique<WindowListEntry>(window, id));
}

// Compares addresses without touching the window, so a destructor can call it. Erasing frees the
// entry, and pointers to it from earlier lookups end with it.
void WindowList::Remove(ToolWindow* window) {
  if (!window) return;
  const auto found =
      std::find_if(m_entries.begin(), m_entries.end(), [window](const auto& entry) { return entry->window == window; });
  if (found != m_entries.end()) m_entries.erase(found);
}

void WindowList::Prune() {
  std::erase_if(m_entries, [](const auto& entry) { return !entry->ref.IsAlive(); });
}

WindowListEntry* WindowList::FindById(int id) {
  Prune();
  for (const auto& entry : m_entries) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}

WindowListEntry* WindowList::FindByWindow(const ToolWindow* window) {
  if (!window) return nullptr;
  // Without this, a dead entry could match a new window that was allocated at the same address.
  Prune();
  for (const auto& entry : m_entries) {
    if (entry->window == window) return entry.get();
  }
  return nullptr;
}

void WindowList::Close(int id) {
  const WindowListEntry* entry = FindById(id);
  if (entry && entry->window->HasWindow()) entry->window->Close();
}

void WindowList::CloseAll() {
  // A window that closes removes itself from the list.
  std::vector<TargetRef> refs;
  for (const auto& entry : m_entries) refs.push_back(entry->ref);
  for (const TargetRef& ref : refs) {
    auto* window = static_cast<ToolWindow*>(ref.Get());
    if (window && window->HasWindow()) window->Close();
  }
  // Windows that stayed open are forgotten too; when they are destroyed later, Remove finds no
  // entry and does nothing.
  m_entries.clear();
}

int WindowList::Broadcast(WPARAM wParam, LPARAM lParam) {
  // A window may close itself on the message; the others are still reached.
  std::vector<TargetRef> refs;
  for (const auto& entry : m_entries) refs.push_back(entry->ref);
  int reached = 0;
  for (const TargetRef& ref : refs) {
    auto* window = static_cast<ToolWindow*>(ref.Get());
    if (!window || !window->HasWindow()) continue;
    SendMessage(window, kMsgSelectionBroadcast, wParam, lParam);
    ++reached;
  }
  return reached;
}

Rect WindowList::CentreInMainWindow(const Rect& windowRect) const {
  const std::optional<Rect> main = m_mainWindowRect ? m_mainWindowRect() : std::nullopt;
  if (!main) return windowRect;
  const int w = windowRect.Width();
  const int h = windowRect.Height();
  // Measured from the main window's own corner, so that the window lands on
  // it wherever it stands on the screen.
  const int left = main->left + main->Width() / 2 - w / 2;
  // For a main window with top 100 and height 800 and a window of height 300 this gives 100 + 400
  // - 150 = 350.
  const int top = main->top + main->Height() / 2 - h / 2;
  return Rect(left, top, left + w, top + h);
}

}  // namespace vorrel
