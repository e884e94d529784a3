#pragma once

// The "Box Properties" tool window (id 117): the shape and size, fill,
// border and effects and the shown content of the current box, one page
// each. It follows the selection while it stays open; the pages edit one
// snapshot of the current box, and Apply writes only what differs from the
// box to every selected box, in one undo step.

#include "engine/model/box_display_list.h"
#include "engine/model/object_format.h"
#include "windows/widgets/tabbed_property_window.h"

namespace vorrel {

class BOX_FILL_DLG;
class BoxBorderPage;
class BoxContentPage;
class BoxShapePage;
class WindowList;

class BoxPropertiesDialog : public TabbedPropertyWindow {
  Q_OBJECT

 public:
  enum Tab { kShapeTab = 0, kFillTab = 1, kEffectsTab = 2, kContentTab = 3, kTabCount = 4 };
  // Where the window's place is remembered.
  static constexpr int kRectKey = 2;

  explicit BoxPropertiesDialog(MessageTarget* owner);
  ~BoxPropertiesDialog() override;

  // The box shown; null while no box is the current object.
  DiagramObject* GetCurrentObject() const;
  ObjectFormat& GetFormat() { return m_format; }
  const BoxDisplayList& GetDisplayList() const { return m_displayList; }
  BoxShapePage& GetShapePage() { return *m_shapePage; }
  BOX_FILL_DLG& GetFillPage() { return *m_fillPage; }
  BoxBorderPage& GetBorderPage() { return *m_borderPage; }
  BoxContentPage& GetContentPage() { return *m_contentPage; }

  void OnApply() override;
  void OnGetDefaults() override;
  // Writes the edited values to the selected boxes; see the file comment.
  void ApplyChanges();


 protected:
  bool HasObject() const override { return m_current != nullptr; }
  void OnTabChanged() override;
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnablePages(bool enable);
  void LoadPages();
  void RefreshFillAndEffects();

  ObjectFormat m_format;
  BoxDisplayList m_displayList;
  BoxShapePage* m_shapePage;
  BOX_FILL_DLG* m_fillPage;
  BoxBorderPage* m_borderPage;
  BoxContentPage* m_contentPage;
  DiagramObject* m_current = nullptr;
};

void RegisterBoxPropertiesWindow(WindowList& list);

}  // namespace vorrel
