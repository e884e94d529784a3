#pragma once

// The "Line Properties" tool window (id 139): the look of the current
// connector or GOTO line on the Line Style and Line Text pages, where it
// meets its boxes on the Connection Points page. It follows the selection
// while it stays open; the pages edit one snapshot of the line, and Apply
// writes only what differs from the line to every selected line of its
// list, in one undo step, laying the diagram out again when a connection
// changed.

#include "controls/tool_window_dialog.h"
#include "model/object_format.h"

#include <array>

class QPushButton;
class QStackedLayout;
class QTabBar;

namespace vorrel {

class ConnectionPointsPage;
class LineStylePage;
class LineTextPage;
class PropertyPage;
class WindowList;

class LinePropertiesDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum ControlId { kOkButton = 1, kCancelButton = 2, kApplyButton = 2169, kGetDefaultsButton = 2304 };
  enum Tab { kStyleTab = 0, kTextTab = 1, kConnectionTab = 2, kTabCount = 3 };
  static constexpr int kRectKey = 25;

  explicit LinePropertiesDialog(MessageTarget* owner);
  ~LinePropertiesDialog() override;

  // The line shown; null while no connector or GOTO line is current.
  DiagramObject* GetCurrentObject() const { return m_current; }
  ObjectFormat& GetFormat() { return m_format; }
  LineStylePage& GetStylePage() { return *m_stylePage; }
  LineTextPage& GetTextPage() { return *m_textPage; }
  ConnectionPointsPage& GetConnectionPage() { return *m_connectionPage; }
  QTabBar& GetTabs() { return *m_tabs; }
  QPushButton* GetButton(int id) const;
  int GetCurrentTab() const { return m_currentTab; }
  void SetCurrentTab(int tab);

  void OnApply();
  void OnOK();
  void OnGetDefaults();
  // Writes the edited values to the selected lines; see the file comment.
  void ApplyChanges();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableWindow(bool enable);
  void LoadPages();

  ObjectFormat m_format;
  LineStylePage* m_stylePage;
  LineTextPage* m_textPage;
  ConnectionPointsPage* m_connectionPage;
  std::array<PropertyPage*, kTabCount> m_pages{};
  QTabBar* m_tabs;
  QStackedLayout* m_stack;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_apply;
  QPushButton* m_getDefaults;
  DiagramObject* m_current = nullptr;
  int m_currentTab = kStyleTab;
};

void RegisterLinePropertiesWindow(WindowList& list);

}  // namespace vorrel
