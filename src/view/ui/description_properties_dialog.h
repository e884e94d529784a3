#pragma once

// The "Description Properties" tool window (id 294): how the leader line of
// a box's description label is drawn, its pen style, weight and colour and
// the arrows at its two ends with their size and fill colour. It follows
// the selection and is enabled only while a description label is current.
// Apply writes what differs to every selected label of its list as one undo
// step. The label keeps its colours as palette indexes only, so its colour
// buttons offer the palette's colours alone.

#include "controls/tool_window_dialog.h"
#include "model/object_format.h"
#include "platform/colorref.h"

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace vorrel {

class ArrowStyleCombo;
class LineStyleCombo;
class PageColorButton;
class SPINER;
class WindowList;

class DescriptionPropertiesDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kOkButton = 1,
    kCancelButton = 2,
    kStyleCombo = 2111,
    kWeightEdit = 2113,
    kLineColorButton = 2123,
    kStartArrowCombo = 2127,
    kEndArrowCombo = 2128,
    kSmallRadio = 2129,  // Small, Medium, Large
    kArrowColorButton = 2132,
    kApplyButton = 2169,
    kWeightSpin = 2308,
  };
  static constexpr int kRectKey = 16;

  explicit DescriptionPropertiesDialog(MessageTarget* owner);
  ~DescriptionPropertiesDialog() override;

  // The label shown; null unless a description label is current.
  DiagramObject* GetCurrentObject() const { return m_current; }
  ObjectFormat& GetFormat() { return m_format; }
  QPushButton* GetButton(int id) const;
  PageColorButton* GetColorButton(int id) const;
  ArrowStyleCombo* GetArrowCombo(int id) const;
  LineStyleCombo* GetStyleCombo() const { return m_style; }
  SPINER* GetSpin() const { return m_weight; }
  QAbstractButton* GetSizeButton(int index) const;

  void OnColorChanged(COLORREF colour, int buttonId);
  void OnApply();
  void OnOK();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;

 private:
  void EnableControls(bool enable);
  void Reload();
  void Changed();

  ObjectFormat m_format;
  DiagramObject* m_current = nullptr;
  int m_size = 0;
  LineStyleCombo* m_style;
  SPINER* m_weight;
  PageColorButton* m_lineColor;
  PageColorButton* m_arrowColor;
  ArrowStyleCombo* m_startArrow;
  ArrowStyleCombo* m_endArrow;
  QButtonGroup* m_sizes;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_apply;
};

void RegisterDescriptionPropertiesWindow(WindowList& list);

}  // namespace vorrel
