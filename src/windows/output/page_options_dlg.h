#pragma once

// The "Options" page of the page layout sheet: scaling and printing
// switches, the page connectors (whether they print, their figure, size,
// fill and text colours and their text font) and the page border (colour,
// weight and style). The page holds one value per control; LoadOptions
// takes them from the options' bits and SaveOptions writes them back,
// leaving the bits the page does not show as they were.

#include "engine/platform/log_font.h"
#include "engine/platform/message_target.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QRadioButton;

namespace vorrel {

class ConnectorShapeCombo;
class DiagramModel;
class FontPanel;
class LineStyleCombo;
class PageColorButton;
class PageOptions;
class SPINER;

class PAGE_OPTIONS_DLG : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 161;
  // The check boxes in the order of the flag bits 0 to 6.
  static constexpr int kFlagCheckCount = 7;
  static constexpr std::array<int, kFlagCheckCount> kFlagCheckIds = {2153, 2117, 2154, 2155, 2156, 2490, 2491};
  static constexpr int kScaleToFitCheck = 2153;
  static constexpr int kMaintainProportionsCheck = 2117;
  static constexpr int kPrintConnectorsCheck = 2245;
  static constexpr int kFirstConnectorSizeRadio = 2242;  // Small, Medium, Large
  static constexpr int kConnectorFillButton = 2104;
  static constexpr int kConnectorTextButton = 2112;
  static constexpr int kBorderColourButton = 2123;
  static constexpr int kBorderWeightSpin = 2308;
  static constexpr int kBorderStyleCombo = 2111;
  static constexpr int kMaximumBorderWeight = 8;

  explicit PAGE_OPTIONS_DLG(QWidget* parent = nullptr);
  ~PAGE_OPTIONS_DLG() override;

  // The layer whose font table holds the connector font.
  void SetLayer(DiagramModel* layer) { m_layer = layer; }
  void LoadOptions(const PageOptions& options);
  void SaveOptions(PageOptions& options);

  QCheckBox* GetFlagCheck(int bit) const { return m_flagChecks.at(static_cast<std::size_t>(bit)); }
  QCheckBox* GetPrintConnectorsCheck() const { return m_printConnectorsCheck; }
  QRadioButton* GetConnectorSizeRadio(int size) const { return m_sizeRadios.at(static_cast<std::size_t>(size)); }
  ConnectorShapeCombo* GetConnectorTypeCombo() const { return m_typeCombo; }
  PageColorButton* GetColourButton(int id) const;
  SPINER* GetBorderWeightSpin() const { return m_weightSpin; }
  LineStyleCombo* GetBorderStyleCombo() const { return m_styleCombo; }
  FontPanel* GetFontPanel() const { return m_fontPanel; }
  const LogFont& GetConnectorFont() const { return m_connectorFont; }
  int GetConnectorFillIndex() const { return m_connectorFill; }
  int GetConnectorTextIndex() const { return m_connectorText; }
  int GetBorderColourIndex() const { return m_borderColour; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void Build();
  void ShowValues();
  void ReadControls();
  void OnScaleToFit();
  void OnColourChosen(int buttonId, COLORREF colour);

  DiagramModel* m_layer = nullptr;
  // One value per control.
  std::array<bool, kFlagCheckCount> m_flags{};
  bool m_printConnectors = false;
  int m_connectorType = 0;
  int m_connectorSize = 0;
  int m_connectorFill = 0;
  int m_connectorText = 0;
  LogFont m_connectorFont;
  int m_borderColour = 0;
  int m_borderWeight = 0;
  int m_borderStyle = 0;

  std::array<QCheckBox*, kFlagCheckCount> m_flagChecks{};
  QCheckBox* m_printConnectorsCheck = nullptr;
  std::array<QRadioButton*, 3> m_sizeRadios{};
  ConnectorShapeCombo* m_typeCombo = nullptr;
  PageColorButton* m_fillButton = nullptr;
  PageColorButton* m_textButton = nullptr;
  PageColorButton* m_borderButton = nullptr;
  SPINER* m_weightSpin = nullptr;
  LineStyleCombo* m_styleCombo = nullptr;
  FontPanel* m_fontPanel = nullptr;
};

}  // namespace vorrel
