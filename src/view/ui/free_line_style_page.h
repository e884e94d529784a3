#pragma once

// The controls of the free-line windows: the line's pen style, weight and
// colour, the arrow heads at both ends with their size and fill colour. It
// edits its window's snapshot in place and tells the window of every change
// with 0x816. Colours are kept as palette indexes only, so the colour
// buttons offer the palette's colours and nothing else.

#include "controls/property_page.h"
#include "platform/colorref.h"

class QButtonGroup;

namespace vorrel {

class ArrowStyleCombo;
class LineStyleCombo;
class PageColorButton;
class SPINER;

class FreeLineStylePage : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kStyleCombo = 2111,
    kWeightEdit = 2113,
    kLineColorButton = 2123,
    kStartArrowCombo = 2127,
    kEndArrowCombo = 2128,
    kSmallRadio = 2129,  // Small, Medium, Large
    kArrowColorButton = 2132,
    kWeightSpin = 2308,
  };
  static constexpr int kMinimumWeight = 1;
  static constexpr int kMaximumWeight = 8;

  explicit FreeLineStylePage(QWidget* parent = nullptr);
  ~FreeLineStylePage() override;

  void SetFormat(ObjectFormat* format) { m_format = format; }
  ObjectFormat* GetFormat() const { return m_format; }
  void OnLoad(DiagramObject* preview) override;
  // Pen style, weight, both colours, both arrows and the arrow size.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  // True when two snapshots differ in a value the page edits.
  static bool EditedValuesDiffer(const ObjectFormat& a, const ObjectFormat& b);
  void RefreshSpinners() override;
  // A weight typed into the box but not yet taken goes into the snapshot.
  void TakeTypedWeight();
  void OnColorChanged(COLORREF colour, int buttonId);

  LineStyleCombo* GetStyleCombo() const { return m_style; }
  SPINER* GetSpin() const { return m_weight; }
  PageColorButton* GetColorButton(int id) const;
  ArrowStyleCombo* GetArrowCombo(int id) const;
  QButtonGroup* GetSizeButtons() const { return m_sizes; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void RedrawCombos();
  void Changed() { NotifyModified(true); }

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;
  LineStyleCombo* m_style;
  SPINER* m_weight;
  PageColorButton* m_lineColor;
  PageColorButton* m_arrowColor;
  ArrowStyleCombo* m_startArrow;
  ArrowStyleCombo* m_endArrow;
  QButtonGroup* m_sizes;
};

}  // namespace vorrel
