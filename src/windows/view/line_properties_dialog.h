#pragma once

// The "Line Properties" tool window (id 139): the look of the current
// connector or GOTO line on the Line Style and Line Text pages, where it
// meets its boxes on the Connection Points page. It follows the selection
// while it stays open; the pages edit one snapshot of the line, and Apply
// writes only what differs from the line to every selected line of its
// list, in one undo step, laying the diagram out again when a connection
// changed.

#include "engine/model/object_format.h"
#include "windows/widgets/tabbed_property_window.h"

namespace vorrel {

class ConnectionPointsPage;
class LineStylePage;
class LineTextPage;
class WindowList;

class LinePropertiesDialog : public TabbedPropertyWindow {
  Q_OBJECT

 public:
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

  void OnApply() override;
  void OnGetDefaults() override;
  // Writes the edited values to the selected lines; see the file comment.
  void ApplyChanges();


 protected:
  bool HasObject() const override { return m_current != nullptr; }
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableWindow(bool enable);
  void LoadPages();

  ObjectFormat m_format;
  LineStylePage* m_stylePage;
  LineTextPage* m_textPage;
  ConnectionPointsPage* m_connectionPage;
  DiagramObject* m_current = nullptr;
};

void RegisterLinePropertiesWindow(WindowList& list);

}  // namespace vorrel
