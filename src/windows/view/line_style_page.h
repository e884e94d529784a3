#pragma once

// The "Line Style" page of the line property windows: the line type, pen
// style, weight and colour, the corners, the crossing hops, the arrow heads
// at both ends with their size and fill colour (the pen and arrow controls
// are the line windows' shared LineArrowControls). It edits the
// container's snapshot in place; the type, size and corner groups keep
// their index in a member that is copied to and from the snapshot.

#include "engine/platform/colorref.h"
#include "windows/view/line_arrow_controls.h"
#include "windows/widgets/property_page.h"

class QAbstractButton;
class QButtonGroup;

namespace vorrel {

class CrossingStyleCombo;

class LineStylePage : public PropertyPage, public LineArrowControls {
  Q_OBJECT

 public:
  enum ControlId {
    kCrossingCombo = 2342,
    kFirstTypeButton = 2350,    // four type buttons
    kFirstCornerButton = 2356,  // three corner buttons
  };
  // The line type each type button stores: the value 2 is never offered.
  static constexpr int kTypeValues[4] = {0, 1, 3, 4};
  static constexpr int kTypeCount = 4;

  explicit LineStylePage(QWidget* parent = nullptr);
  ~LineStylePage() override;

  void SetFormat(ObjectFormat* format);

  void OnLoad(DiagramObject* preview) override;
  // Weight, pen style, both colour indexes, arrows, crossing, size, type
  // and corners; not the custom red, green and blue.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;

  void OnColorChanged(COLORREF colour, int buttonId) override;
  // The colour a colour button shows for the snapshot.
  static COLORREF LineColorOf(const ObjectFormat& format);
  static COLORREF ArrowColorOf(const ObjectFormat& format);

  QAbstractButton* GetTypeButton(int index) const;
  QAbstractButton* GetCornerButton(int index) const;
  CrossingStyleCombo* GetCrossingCombo() const { return m_crossing; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void Bind(bool refill);
  void SetColorButtons();
  void RedrawCombos();
  void Changed() override { NotifyModified(true); }

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;
  int m_type = -1;
  int m_size = 0;
  int m_corner = 0;
  CrossingStyleCombo* m_crossing;
  QButtonGroup* m_types;
  QButtonGroup* m_corners;
};

}  // namespace vorrel
