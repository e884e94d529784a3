#pragma once

// The "Line Style" page of the line property windows: the line type, pen
// style, weight and colour, the corners, the crossing hops, the arrow heads
// at both ends with their size and fill colour. It edits the container's
// snapshot in place; the type, size and corner groups keep their index in
// a member that is copied to and from the snapshot.

#include "controls/property_page.h"
#include "platform/colorref.h"

class QAbstractButton;
class QButtonGroup;

namespace vorrel {

class ArrowStyleCombo;
class CrossingStyleCombo;
class LineStyleCombo;
class PageColorButton;
class SPINER;

class LineStylePage : public PropertyPage {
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
    kCrossingCombo = 2342,
    kFirstTypeButton = 2350,    // four type buttons
    kFirstCornerButton = 2356,  // three corner buttons
  };
  // The line type each type button stores: the value 2 is never offered.
  static constexpr int kTypeValues[4] = {0, 1, 3, 4};
  static constexpr int kTypeCount = 4;
  // Texts the description window shares with the page.
  enum TextId {
    kLineStyleText = 41850,
    kLineWeightText,
    kLineColorText,
    kLineArrowsText,
    kLineStartText,
    kLineEndText,
    kLineSizeText,
    kLineSmallText,
    kLineMediumText,
    kLineLargeText,
    kLineArrowFillText,
    kLineColorButtonText,
    kArrowColorButtonText,
  };

  explicit LineStylePage(QWidget* parent = nullptr);
  ~LineStylePage() override;

  void SetFormat(ObjectFormat* format);

  void OnLoad(DiagramObject* preview) override;
  // Weight, pen style, both colour indexes, arrows, crossing, size, type
  // and corners; not the custom red, green and blue.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;

  void OnColorChanged(COLORREF colour, int buttonId);
  // The colour a colour button shows for the snapshot.
  static COLORREF LineColorOf(const ObjectFormat& format);
  static COLORREF ArrowColorOf(const ObjectFormat& format);

  QAbstractButton* GetTypeButton(int index) const;
  QAbstractButton* GetCornerButton(int index) const;
  QAbstractButton* GetSizeButton(int index) const;
  PageColorButton* GetColorButton(int id) const;
  SPINER* GetSpin() const { return m_weight; }
  LineStyleCombo* GetStyleCombo() const { return m_style; }
  CrossingStyleCombo* GetCrossingCombo() const { return m_crossing; }
  ArrowStyleCombo* GetArrowCombo(int id) const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void Bind(bool refill);
  void SetColorButtons();
  void RedrawCombos();
  void Changed() { NotifyModified(true); }

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;
  int m_type = -1;
  int m_size = 0;
  int m_corner = 0;
  LineStyleCombo* m_style;
  SPINER* m_weight;
  PageColorButton* m_lineColor;
  PageColorButton* m_arrowColor;
  CrossingStyleCombo* m_crossing;
  ArrowStyleCombo* m_startArrow;
  ArrowStyleCombo* m_endArrow;
  QButtonGroup* m_types;
  QButtonGroup* m_corners;
  QButtonGroup* m_sizes;
};

}  // namespace vorrel
