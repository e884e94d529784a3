#pragma once

// A property tool window of several pages over one object: a tab bar, the
// pages one above the other with the current one shown, and OK, Cancel,
// Apply and Get Defaults below. The subclass makes the pages, says whether
// an object is shown, applies and fills a page from the defaults; Apply is
// enabled by a page's 0x816 only while there is an object, and help opens
// the topic of the current tab.

#include "windows/widgets/tool_window_dialog.h"

#include <initializer_list>
#include <vector>

class QPushButton;
class QStackedLayout;
class QTabBar;

namespace vorrel {

class PropertyPage;

class TabbedPropertyWindow : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum ControlId { kOkButton = 1, kCancelButton = 2, kApplyButton = 2169, kGetDefaultsButton = 2304 };

  QPushButton* GetButton(int id) const;
  QTabBar& GetTabs() { return *m_tabs; }
  int GetCurrentTab() const { return m_currentTab; }
  void SetCurrentTab(int tab);

  virtual void OnApply() = 0;
  // Applies when Apply is enabled, then closes.
  virtual void OnOK();
  virtual void OnGetDefaults() = 0;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The texts of the caption, of the first tab (the others follow it) and
  // of OK (Cancel, Apply and Get Defaults follow it); the help topics of the
  // first tab (the others follow it) and of the window.
  struct Texts {
    int caption;
    int firstTab;
    int firstButton;
    int firstTabHelp;
    int windowHelp;
  };
  TabbedPropertyWindow(MessageTarget* owner, const Texts& texts);

  // The pages in tab order, called once in the subclass's constructor.
  void AddPages(std::initializer_list<PropertyPage*> pages);
  PropertyPage* GetPage(int tab) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  const std::vector<PropertyPage*>& GetPages() const { return m_pages; }
  virtual bool HasObject() const = 0;
  // After the current tab changed.
  virtual void OnTabChanged() {}

  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_apply;
  QPushButton* m_getDefaults;

 private:
  Texts m_texts;
  std::vector<PropertyPage*> m_pages;
  QTabBar* m_tabs;
  QStackedLayout* m_stack;
  int m_currentTab = 0;
};

}  // namespace vorrel
