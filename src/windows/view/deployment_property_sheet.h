#pragma once

// The base of the modal property dialogs of deployment tables: a "Style"
// (or "Table") page and a "Fill" page over one working snapshot, OK and
// Cancel, applied on OK only. The dialog opens where it was last moved (its
// key of the dialog rectangles) and answers help with the topic of its
// current page.

#include "engine/model/object_format.h"
#include "windows/widgets/placed_dialog.h"

#include <array>

class QStackedLayout;
class QTabBar;

namespace vorrel {

class BOX_FILL_DLG;
class PropertyPage;
class ViewController;

class DeploymentPropertySheet : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kTabCount = 2;

  ObjectFormat& GetFormat() { return m_format; }
  BOX_FILL_DLG& GetFillPage() { return *m_fillPage; }
  int GetCurrentTab() const { return m_currentTab; }
  void SetCurrentTab(int tab);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // firstPage becomes a child of the dialog; both pages edit the snapshot.
  DeploymentPropertySheet(int caption, int rectKey, int firstTab, int fillTab, PropertyPage* firstPage,
                          ViewController* controller, QWidget* parent);
  // Loads both pages from the snapshot.
  void LoadPages();
  ViewController* GetController() const { return m_controller; }
  PropertyPage* GetFirstPage() const { return m_pages[0]; }
  // The help topics of the two tabs; none by default.
  void SetTabHelp(int first, int fill) { m_tabHelp = {first, fill}; }

  ObjectFormat m_format;

 private:
  ViewController* m_controller;
  std::array<PropertyPage*, kTabCount> m_pages{};
  BOX_FILL_DLG* m_fillPage;
  QTabBar* m_tabs;
  QStackedLayout* m_stack;
  int m_currentTab = 0;
  std::array<int, kTabCount> m_tabHelp{};
};

}  // namespace vorrel
