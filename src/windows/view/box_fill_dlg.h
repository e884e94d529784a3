#pragma once

// The "Fill" page of the property windows: a solid fill (colour and hatch
// pattern) or a gradient (start and end colour, angle, blend, opacity,
// focus, gradient type, brush type, gamma correction) of the container's
// attribute snapshot, shown live in the preview, where the centre of a path
// gradient is dragged. A colour is kept twice, as its palette index (40 for
// a colour outside the palette) and as its red, green and blue, so that a
// custom colour survives.

#include "engine/platform/colorref.h"
#include "windows/widgets/property_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace vorrel {

class GRADIENT_WND;
class HatchStyleCombo;
class PageColorButton;
class SPINER;

class BOX_FILL_DLG : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kStartColorButton = 2104,
    kPatternCombo = 2110,
    kEndColorButton = 2112,
    kAngleSpin = 2308,
    kBlendSpin = 2309,
    kOpacitySpin = 2310,
    kFocusXSpin = 2311,
    kFocusYSpin = 2312,
    kSolidColorButton = 2343,
    kSampleGroup = 2355,
    kShapeFillGroup = 2359,
    kColorLabel = 2360,
    kPatternLabel = 2361,
    kStartColorLabel = 2362,
    kEndColorLabel = 2363,
    kNormalRadio = 2517,
    kTriangleRadio = 2518,
    kBellRadio = 2519,
    kGammaCheck = 2526,
    kLinearRadio = 2528,
    kPathRadio = 2529,
    kSolidRadio = 2533,
    kGradientRadio = 2534,
  };
  enum FillKind { kSolidFill = 0, kGradientFill = 1 };

  explicit BOX_FILL_DLG(QWidget* parent = nullptr);
  ~BOX_FILL_DLG() override;

  // Binds the page; another format may be bound later, followed by a load.
  void SetFormat(ObjectFormat* format);
  ObjectFormat* GetFormat() const { return m_format; }

  void OnLoad(DiagramObject* preview) override;
  void EnablePage(bool enable) override;
  // The fill kind, the solid colour and pattern and the gradient's values;
  // neither the centre nor the red, green and blue copies.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;
  int GetHelpTopic() const override;

  // toFormat: the members into the format, else the format into the members.
  void Transfer(bool toFormat);
  // Which controls the fill kind shows and enables.
  virtual void UpdateControls();
  void OnColorChanged(COLORREF colour, int buttonId);

  int GetFillKind() const { return m_fillKind; }
  QWidget* GetControl(int id) const;
  SPINER* GetSpin(int id) const;
  PageColorButton* GetColorButton(int id) const;
  HatchStyleCombo* GetPatternCombo() const { return m_patternCombo; }
  GRADIENT_WND* GetPreview() const { return m_preview; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildControls();
  // The members into the radios and the check box.
  void ShowMembers();
  // The radios and the check box into the members.
  void ReadControls();
  // After a change on a radio or the check box.
  void OnButtonChanged(bool kindChanged);
  void Redraw();

  ObjectFormat* m_format = nullptr;
  bool m_initialised = false;

  int m_pattern = 0;
  int m_angle = 90;
  int m_blend = 5;
  int m_opacity = 50;
  int m_gradientType = 0;
  int m_focusX = 0;
  int m_focusY = 0;
  int m_gamma = 0;
  int m_brushType = 0;
  int m_fillKind = kSolidFill;

  PageColorButton* m_startColor;
  PageColorButton* m_endColor;
  PageColorButton* m_solidColor;
  HatchStyleCombo* m_patternCombo;
  GRADIENT_WND* m_preview;
  SPINER* m_spins[5];
  QRadioButton* m_solidRadio;
  QRadioButton* m_gradientRadio;
  QRadioButton* m_typeRadios[3];
  QRadioButton* m_linearRadio;
  QRadioButton* m_pathRadio;
  QCheckBox* m_gammaCheck;
  QGroupBox* m_sampleGroup;
  QGroupBox* m_shapeFillGroup;
  QLabel* m_colorLabel;
  QLabel* m_patternLabel;
  QLabel* m_startLabel;
  QLabel* m_endLabel;
};

}  // namespace vorrel
