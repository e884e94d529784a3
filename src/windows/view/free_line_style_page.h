#pragma once

// The controls of the free-line windows: the line's pen style, weight and
// colour, the arrow heads at both ends with their size and fill colour, the
// line windows' shared LineArrowControls in two framed groups. It
// edits its window's snapshot in place and tells the window of every change
// with 0x816. Colours are kept as palette indexes only, so the colour
// buttons offer the palette's colours and nothing else.

#include "engine/platform/colorref.h"
#include "windows/view/line_arrow_controls.h"
#include "windows/widgets/property_page.h"

namespace vorrel {

class FreeLineStylePage : public PropertyPage, public LineArrowControls {
  Q_OBJECT

 public:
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
  void OnColorChanged(COLORREF colour, int buttonId) override;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void Changed() override { NotifyModified(true); }

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;
};

}  // namespace vorrel
