#pragma once

// The base of the modal dialogs that edit the formats new objects take: a
// tab bar over property pages bound to working copies of the default
// records, with OK and Cancel. The dialog opens where it was last moved
// (its key of the dialog rectangles), swallows Enter so that a key press
// in a page neither stores nor closes, has no Apply for the pages' 0x816 to
// enable, and answers help with the topic of its current tab.

#include "windows/widgets/placed_dialog.h"

#include <vector>

class QDialogButtonBox;
class QStackedLayout;
class QTabBar;
class QVBoxLayout;

namespace vorrel {

class PropertyPage;

class DefaultFormatSheet : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kTabControl = 2096;

  QTabBar& GetTabs() const { return *m_tabs; }
  int GetCurrentTab() const { return m_currentTab; }
  void SetCurrentTab(int tab);
  PropertyPage* GetPage(int tab) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  QDialogButtonBox& GetButtons() const { return *m_buttons; }

  // Takes what was typed, stores the working copies and closes.
  void accept() override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // helpTopic is the window's topic, for a tab without one of its own.
  DefaultFormatSheet(int caption, int rectKey, int helpTopic, QWidget* parent);

  // The pages in tab order, each with its tab text and help topic.
  void AddPage(PropertyPage* page, int tabText, int tabHelpTopic);
  const std::vector<PropertyPage*>& GetPages() const { return m_pages; }
  // Every page shows its bound record again.
  void LoadPages();
  // The column the tabs stand in, for controls above them.
  QVBoxLayout& GetColumn() const { return *m_column; }
  // A value typed into a box but not yet taken is taken, as the focus
  // leaves the box, into the copy the pages are bound to.
  void TakeTypedValues();
  // The working copies into the default records.
  virtual void StoreDefaults() = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A push button is never the default, so that Enter presses none.
  void KeepEnterFromButtons();

  QVBoxLayout* m_column;
  QTabBar* m_tabs;
  QStackedLayout* m_stack;
  QDialogButtonBox* m_buttons;
  std::vector<PropertyPage*> m_pages;
  std::vector<int> m_tabHelp;
  int m_currentTab = 0;
};

}  // namespace vorrel
