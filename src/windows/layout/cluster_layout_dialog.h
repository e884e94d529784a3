#pragma once

// The "Cluster Layout" window: one tab per family of cluster styles (If,
// Case, Tree, Loop, Fishbone, Assistant), each a page of picture buttons.
// As a tool window it follows the selection, shows the page that fits the
// selected box with that box's style pressed, and Apply gives the picked
// style to the selected boxes. Run modally as "Default Cluster Layout" it
// edits the default style and element count of each family instead.

#include "windows/widgets/tool_window_dialog.h"

#include <array>

class QPushButton;
class QTabWidget;

namespace vorrel {

class Box;
class ClusterStylePage;
class SPINER;
class WindowList;

class ClusterLayoutDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum PageIndex { kIfPage, kCasePage, kTreePage, kLoopPage, kFishbonePage, kAssistantPage, kPageCount };
  static constexpr int kFamilyCount = 5;
  static constexpr int kHelpTopic = 282;
  static constexpr int kCountControlId = 2308;
  // The place of the window in the dialog rectangle map.
  static constexpr int kRectKey = 4;

  // modal: the dialog is run with exec() by its owner and not deleted on
  // closing.
  explicit ClusterLayoutDialog(MessageTarget* owner, bool modal = false);
  ~ClusterLayoutDialog() override;

  // The default entries into the working copy; the dialog then edits them.
  void LoadDefaultShapes();
  void SyncToObject(bool useDefaults);
  void ShowPage(int page);
  void ApplyToSelection();
  // Get Defaults.
  void GetDefaults();

  // The style number of button index of a page.
  static int StyleOfButton(int page, int index);
  // Whether the object may take the styles of the page.
  static bool FitsPage(const DiagramObject* object, int page);

  int GetCurrentPage() const { return m_currentPage; }
  int GetPickedIndex() const { return m_pickedIndex; }
  bool IsModalUse() const { return m_modal; }
  bool AreDefaultsLoaded() const { return m_defaultsLoaded; }
  const std::array<int, kFamilyCount>& GetDefaultStyles() const { return m_defaultStyles; }
  const std::array<int, kFamilyCount>& GetDefaultCounts() const { return m_defaultCounts; }
  int GetCountValue() const { return m_count; }
  QTabWidget& GetTabs() { return *m_tabs; }
  ClusterStylePage& GetPage(int page) { return *m_pages[static_cast<size_t>(page)]; }
  QPushButton& GetApplyButton() { return *m_apply; }
  QPushButton& GetDefaultsButton() { return *m_defaults; }
  QPushButton& GetOkButton() { return *m_ok; }
  SPINER& GetCountSpin() { return *m_spin; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  void done(int result) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Initialize();
  void Follow(DiagramObject* object);
  void OnTabChanged(int tab);
  void EnablePickers();
  void EnableApply(bool enable);

  bool m_modal;
  bool m_initialising = true;
  bool m_initialised = false;
  bool m_defaultsLoaded = false;
  int m_currentPage = kTreePage;
  int m_pickedIndex = -1;
  DiagramObject* m_current = nullptr;
  std::array<int, kFamilyCount> m_defaultStyles{};
  std::array<int, kFamilyCount> m_defaultCounts{1, 1, 3, 1, 4};
  int m_count = 3;
  QTabWidget* m_tabs;
  std::array<ClusterStylePage*, kPageCount> m_pages{};
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_apply;
  QPushButton* m_defaults;
  SPINER* m_spin;
};

// The tool window of id 108.
void RegisterClusterLayoutWindow(WindowList& list);
// "Default Cluster Layout", modal over parent; true unless cancelled. The
// structure tool window, when open, then reloads the defaults.
bool RunDefaultClusterLayout(QWidget* parent);

}  // namespace vorrel
