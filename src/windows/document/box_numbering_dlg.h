#pragma once

// "Box Numbering": how a layer labels its boxes (place, digits or letters,
// prefix, font and colour), with a sample of the first three labels, and
// "Default Box Numbering", the same settings without font, colour and
// layers for the program's default that new layers copy. Enter only
// rebuilds the sample. OK of the layer's dialog records one undo step when
// something changed, copies the settings to the layer (or to every layer)
// and rebuilds the layers' work-breakdown prefixes.

#include "engine/model/box_numbering_format.h"
#include "engine/platform/log_font.h"
#include "windows/widgets/placed_dialog.h"

#include <array>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorrel {

class DiagramModel;
class FontPanel;
class LayerList;
class PageColorButton;
class ViewController;

class BOX_NUMBERING_DLG : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 398;
  static constexpr int kFirstPositionRadio = 2548;
  static constexpr int kFirstStyleRadio = 2541;
  static constexpr int kFirstPrefixRadio = 2544;
  static constexpr int kUserPrefixEdit = 2539;
  static constexpr int kSampleEdit = 2540;
  static constexpr int kColourButton = 2104;
  static constexpr int kOptionsButton = 2410;
  static constexpr int kGetDefaultsButton = 2304;
  static constexpr int kApplyToAllCheck = 2472;
  static constexpr int kHelpTopic = 306;

  // The layer's dialog; the controller records the undo step (none without
  // one).
  BOX_NUMBERING_DLG(DiagramModel& layer, LayerList& layers, ViewController* controller, QWidget* parent = nullptr);

  // The three sample labels of the settings: "1; 2; 3; " after the sample
  // prefix of the prefix kind.
  static QString SampleText(const BoxNumberingFormat& format);
  // "Apply to all Layers" as the user last left it while the program runs.
  static bool ApplyToAllLayers();
  static void SetApplyToAllLayers(bool on);

  const BoxNumberingFormat& GetFormat() const { return m_format; }
  QString GetSample() const;
  QFont GetSampleFont() const;
  QColor GetSampleColour() const;
  QRadioButton* GetPositionRadio(int position) const { return m_positions[static_cast<std::size_t>(position)]; }
  QRadioButton* GetStyleRadio(int style) const { return m_styles[static_cast<std::size_t>(style)]; }
  QRadioButton* GetPrefixRadio(int kind) const { return m_prefixes[static_cast<std::size_t>(kind)]; }
  QLineEdit* GetUserPrefixEdit() const { return m_userPrefix; }
  QPushButton* GetOptionsButton() const { return m_options; }
  QPushButton* GetDefaultsButton() const { return m_getDefaults; }
  QCheckBox* GetApplyToAllCheck() const { return m_applyToAll; }
  FontPanel* GetFontPanel() const { return m_fontPanel; }
  PageColorButton* GetColourButton() const { return m_colour; }

  // Chooses a colour as the colour button does.
  void ChooseColour(COLORREF colour);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  void accept() override;

 protected:
  // The default's dialog: no font, colour, layers or defaults.
  explicit BOX_NUMBERING_DLG(QWidget* parent);

  void keyPressEvent(QKeyEvent* event) override;

  BoxNumberingFormat m_format;

  // Controls into the record, and back.
  void ReadControls();
  void LoadMembers();
  // Enables the prefix text and Options by the prefix kind and rebuilds the
  // sample.
  void OnPrefixKind();

 private:
  void Build(bool layerControls);
  void OnOptions();
  void OnGetDefaults();
  void UpdateSample();
  void UpdateSampleFont();

  DiagramModel* m_layer = nullptr;
  LayerList* m_layers = nullptr;
  ViewController* m_controller = nullptr;
  LogFont m_font;
  std::array<QRadioButton*, BoxNumberingFormat::kPositionCount> m_positions{};
  std::array<QRadioButton*, 3> m_styles{};
  std::array<QRadioButton*, 4> m_prefixes{};
  QLineEdit* m_userPrefix = nullptr;
  QLineEdit* m_sample = nullptr;
  QPushButton* m_options = nullptr;
  QPushButton* m_getDefaults = nullptr;
  QCheckBox* m_applyToAll = nullptr;
  PageColorButton* m_colour = nullptr;
  FontPanel* m_fontPanel = nullptr;
};

// "Default Box Numbering" over a copy of the given settings; Store copies
// position, style, prefix kind, user prefix, work-breakdown form and
// full-path flag back.
class DEFAULT_BOX_NUMBERING_DLG : public BOX_NUMBERING_DLG {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 476;

  explicit DEFAULT_BOX_NUMBERING_DLG(QWidget* parent = nullptr);

  void Load(const BoxNumberingFormat& format);
  void Store(BoxNumberingFormat& format) const;

  void accept() override;
};

}  // namespace vorrel
