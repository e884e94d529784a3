#pragma once

// The "Free Box Properties" tool window (id 180): the fill and the effects
// of the current free shape (not a text shape) or closed polygon, on the
// Fill and Effects pages. It follows the selection while it stays open; the
// pages edit one snapshot of the object, and Apply writes only what differs
// from the object to every selected object of its list, in one undo step
// on that list. OK applies whether or not anything changed.

#include "engine/model/object_format.h"
#include "engine/view/tool_window_target.h"
#include "windows/widgets/tabbed_property_window.h"

namespace vorrel {

class BOX_FILL_DLG;
class BoxBorderPage;
class WindowList;

class FreeBoxPropertiesDialog : public TabbedPropertyWindow {
  Q_OBJECT

 public:
  enum Tab { kFillTab = 0, kEffectsTab = 1, kTabCount = 2 };
  static constexpr int kRectKey = 23;

  explicit FreeBoxPropertiesDialog(MessageTarget* owner);
  ~FreeBoxPropertiesDialog() override;

  // A free shape other than a text shape, or a free line drawn as a closed
  // polygon.
  static bool IsEditable(DiagramObject* object);

  // The object shown; null while none that the window edits is current.
  DiagramObject* GetCurrentObject() const { return m_current.Get(); }
  ObjectFormat& GetFormat() { return m_format; }
  BOX_FILL_DLG& GetFillPage() { return *m_fillPage; }
  BoxBorderPage& GetBorderPage() { return *m_borderPage; }

  void OnApply() override;
  void OnOK() override;
  void OnGetDefaults() override;
  // Writes the edited values to the selected objects; see the file comment.
  void ApplyChanges();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool HasObject() const override { return m_current.Get() != nullptr; }
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableWindow(bool enable);
  // The object, unless it went away meanwhile: then the window lets it go.
  DiagramObject* LiveObject();

  ObjectFormat m_format;
  BOX_FILL_DLG* m_fillPage;
  BoxBorderPage* m_borderPage;
  ToolWindowTarget m_current;
};

void RegisterFreeBoxPropertiesWindow(WindowList& list);

}  // namespace vorrel
