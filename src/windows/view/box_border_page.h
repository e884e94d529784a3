#pragma once

// The "Effects" page of the box property windows: the border (style, weight,
// colour), a shadow or cascade (directions, depth, shadow colour), the
// vertical alignment of the text and its horizontal margin, with a preview.
// It edits the container's snapshot in place.

#include "engine/platform/colorref.h"
#include "windows/widgets/property_page.h"

class QAbstractButton;
class QIcon;

namespace vorrel {

class GRADIENT_WND;
class LineStyleCombo;
class PageColorButton;
class SPINER;

class BoxBorderPage : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kVerticalTopRadio = 2038,  // Top, VCenter, Bottom
    kShadowRadio = 2046,
    kCascadeRadio = 2047,
    kNoEffectRadio = 2048,
    kUpCheck = 2049,
    kRightCheck = 2050,
    kDownCheck = 2051,
    kLeftCheck = 2052,
    kShadowColorButton = 2104,
    kLineStyleCombo = 2111,
    kBorderColorButton = 2112,
    kWeightSpin = 2308,
    kDepthSpin = 2309,
    kMarginSpin = 2310,
  };
  enum Effect { kNoEffect = 0, kShadowEffect = 1, kCascadeEffect = 2 };

  explicit BoxBorderPage(QWidget* parent = nullptr);
  ~BoxBorderPage() override;

  // The picture of an effect, direction or alignment button by control id.
  static QIcon Picture(int id);

  void SetFormat(ObjectFormat* format);

  void OnLoad(DiagramObject* preview) override;
  void EnablePage(bool enable) override;
  // Border, effects, vertical alignment and margin.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;

  int GetEffect() const { return m_effect; }
  void OnColorChanged(COLORREF colour, int buttonId);
  SPINER* GetSpin(int id) const;
  PageColorButton* GetColorButton(int id) const;
  // The effect, direction and alignment buttons by control id.
  QAbstractButton* GetButton(int id) const;
  LineStyleCombo* GetLineStyleCombo() const { return m_lineStyle; }
  GRADIENT_WND* GetPreview() const { return m_preview; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void BindControls();
  void Changed();

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;
  int m_effect = kNoEffect;
  LineStyleCombo* m_lineStyle;
  PageColorButton* m_borderColor;
  PageColorButton* m_shadowColor;
  GRADIENT_WND* m_preview;
  SPINER* m_spins[3];
  QAbstractButton* m_effects[3];      // none, shadow, cascade
  QAbstractButton* m_directions[4];   // left, up, right, down
  QAbstractButton* m_alignments[3];   // top, centre, bottom
};

}  // namespace vorrel
