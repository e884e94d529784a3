#pragma once

// The "Free  Line Properties" tool window (id 178): the pen style, weight,
// colour, arrow heads, arrow size and arrow fill colour of the current free
// line, closed polygons included. It follows the selection while it stays
// open; Apply writes only what differs from the line to every selected free
// line, in one undo step. OK applies only when something changed.

#include "engine/model/object_format.h"
#include "engine/view/tool_window_target.h"
#include "windows/widgets/tabbed_property_window.h"

namespace vorrel {

class FreeLineStylePage;
class WindowList;

class FreeLinePropertiesDialog : public TabbedPropertyWindow {
  Q_OBJECT

 public:
  static constexpr int kRectKey = 24;

  explicit FreeLinePropertiesDialog(MessageTarget* owner);
  ~FreeLinePropertiesDialog() override;

  // The line shown; null while no free line is current.
  DiagramObject* GetCurrentObject() const { return m_current.Get(); }
  ObjectFormat& GetFormat() { return m_format; }
  FreeLineStylePage& GetPage() { return *m_page; }

  void OnApply() override;
  void OnOK() override;
  // The whole default record of free lines; the line keeps its kind.
  void OnGetDefaults() override;
  // Writes the edited values to the selected lines; see the file comment.
  void ApplyChanges();

 protected:
  bool HasObject() const override { return m_current.Get() != nullptr; }
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableWindow(bool enable);
  DiagramObject* LiveObject();

  ObjectFormat m_format;
  FreeLineStylePage* m_page;
  ToolWindowTarget m_current;
};

void RegisterFreeLinePropertiesWindow(WindowList& list);

}  // namespace vorrel
