#pragma once

// The "Description Properties" tool window (id 294): how the leader line of
// a box's description label is drawn, its pen style, weight and colour and
// the arrows at its two ends with their size and fill colour. It follows
// the selection and is enabled only while a description label is current;
// its controls are the line windows' shared LineArrowControls in one grid.
// Apply writes what differs to every selected label of its list as one undo
// step. The label keeps its colours as palette indexes only, so its colour
// buttons offer the palette's colours alone.

#include "engine/model/object_format.h"
#include "engine/platform/colorref.h"
#include "windows/view/line_arrow_controls.h"
#include "windows/widgets/tool_window_dialog.h"

class QPushButton;

namespace vorrel {

class WindowList;

class DescriptionPropertiesDialog : public ToolWindowDialog, public LineArrowControls {
  Q_OBJECT

 public:
  enum ControlId {
    kOkButton = 1,
    kCancelButton = 2,
    kApplyButton = 2169,
  };
  static constexpr int kRectKey = 16;

  explicit DescriptionPropertiesDialog(MessageTarget* owner);
  ~DescriptionPropertiesDialog() override;

  // The label shown; null unless a description label is current.
  DiagramObject* GetCurrentObject() const { return m_current; }
  ObjectFormat& GetFormat() { return m_format; }
  QPushButton* GetButton(int id) const;

  void OnColorChanged(COLORREF colour, int buttonId) override;
  void OnApply();
  void OnOK();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableControls(bool enable);
  void Reload();
  // The controls on the snapshot's values; itemsPresent keeps the combos'
  // items.
  void BindToFormat(bool itemsPresent);
  void Changed() override;

  ObjectFormat m_format;
  DiagramObject* m_current = nullptr;
  int m_size = 0;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_apply = nullptr;
};

void RegisterDescriptionPropertiesWindow(WindowList& list);

}  // namespace vorrel
