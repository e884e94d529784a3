#pragma once

// The "Shape" page of the box property windows: the box's shape from the
// shape library's palette, its size as a preset (Tiny, Small, Medium,
// Large) or typed (optionally keeping its proportions), and whether the box
// grows to fit its text. It edits the container's snapshot in place.

#include "windows/widgets/property_page.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vorrel {

class SPINER;
class ShapePaletteWnd;

class BoxShapePage : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kPaletteFrame = 2094,
    kFirstPresetRadio = 2097,  // Tiny, Small, Medium, Large, Custom
    kGroupCombo = 2109,
    kWidthSpin = 2308,
    kHeightSpin = 2309,
    kMaintainCheck = 2117,
    kAutoGrowCheck = 2611,
  };
  // Sizes in layout units.
  static constexpr int kMinimumSize = 1;
  static constexpr int kMaximumSize = 500;

  explicit BoxShapePage(QWidget* parent = nullptr);
  ~BoxShapePage() override;

  // Program-wide, on at start, not stored.
  static bool MaintainProportions();
  static void SetMaintainProportions(bool on);

  void SetFormat(ObjectFormat* format);

  void OnLoad(DiagramObject* preview) override;
  // The shape code and the size.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;
  int GetHelpTopic() const override;

  // A preset chosen (also the end of a load): the size follows the preset,
  // and only Custom lets the user type a size.
  void OnSizePreset();
  void OnSpinChanged(int id);
  void OnAutoGrow();

  int GetPreset() const { return m_preset; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  SPINER* GetSpin(int id) const;
  QRadioButton* GetPresetRadio(int preset) const { return m_presets[preset]; }
  QCheckBox* GetMaintainCheck() const { return m_maintain; }
  QCheckBox* GetAutoGrowCheck() const { return m_autoGrow; }
  QComboBox* GetGroupCombo() const { return m_groups; }
  ShapePaletteWnd* GetPalette() const { return m_palette; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadControls();
  void StoreSize();

  ObjectFormat* m_format = nullptr;
  int m_preset = 1;
  int m_width = 0;
  int m_height = 0;
  int m_previousWidth = 0;
  int m_previousHeight = 0;
  ShapePaletteWnd* m_palette;
  QComboBox* m_groups;
  SPINER* m_widthSpin;
  SPINER* m_heightSpin;
  QRadioButton* m_presets[5];
  QCheckBox* m_maintain;
  QCheckBox* m_autoGrow;
};

}  // namespace vorrel
