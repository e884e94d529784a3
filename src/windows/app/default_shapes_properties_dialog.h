#pragma once

// "Default Shapes Properties": for each kind of box, the shape, the shape
// palette shown, the fill colour, the pattern and the gradient flag of its
// default snapshot. The dialog edits working copies of the ten snapshots:
// choosing another kind keeps what was set for the one left, OK stores all
// ten and Cancel none. The place of the window is remembered while the
// program runs; Enter presses OK.

#include "engine/model/default_formats.h"
#include "engine/model/object_format.h"
#include "windows/widgets/placed_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace vorrel {

class COLOR_BUTTON;
class HatchStyleCombo;
class ShapePaletteWnd;

class DefaultShapesPropertiesDialog : public PlacedDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kColorButton = 2104,
    kPaletteFrame = 2094,
    kPaletteCombo = 2109,
    kPatternCombo = 2110,
    kCategoryCombo = 2295,
    kGradientCheck = 2527,
  };
  static constexpr int kResourceId = 262;

  explicit DefaultShapesPropertiesDialog(QWidget* parent = nullptr);
  ~DefaultShapesPropertiesDialog() override;

  // The rectangle the dialog last stood at; empty until it is moved.
  static Rect& RememberedRect();

  int GetCategory() const { return m_category; }
  ObjectFormat& GetFormat(int category);
  int GetShapeCode() const { return m_shapeCode; }
  int GetPalette() const { return m_palette; }
  int GetFillColour() const { return m_fillColour; }
  int GetPattern() const { return m_pattern; }
  bool GetGradient() const { return m_gradient != 0; }

  QComboBox& GetCategoryCombo() const { return *m_categories; }
  QComboBox& GetPaletteCombo() const { return *m_palettes; }
  COLOR_BUTTON& GetColorButton() const { return *m_colorButton; }
  HatchStyleCombo& GetPatternCombo() const { return *m_patternCombo; }
  ShapePaletteWnd& GetPaletteWindow() const { return *m_paletteWindow; }
  QCheckBox& GetGradientCheck() const { return *m_gradientCheck; }

  // Stores the category left and shows category n; nothing for no selection.
  void OnCategory(int n);
  void OnPalette(int palette);
  void OnGradient();
  void accept() override;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  // The current category's snapshot into the members, and back.
  void Load();
  void Store();
  // The members into the controls.
  void ShowMembers();
  void RedrawSamples();

  std::array<ObjectFormat, kDefaultFormatCount> m_formats;
  int m_category = 0;
  int m_shapeCode = 0;
  int m_palette = 0;
  int m_fillColour = 0;
  int m_pattern = 0;
  int m_gradient = 0;
  QComboBox* m_categories;
  QComboBox* m_palettes;
  COLOR_BUTTON* m_colorButton;
  HatchStyleCombo* m_patternCombo;
  ShapePaletteWnd* m_paletteWindow;
  QCheckBox* m_gradientCheck;
};

}  // namespace vorrel
