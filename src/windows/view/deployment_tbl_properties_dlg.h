#pragma once

// The "Table" page of the Deployment Table Properties dialog: which header
// bands the table shows, its border line (style, weight, palette colour),
// its outline frame and whether it is filled. The band and the two table
// switches live in the page; the border edits the container's snapshot.
// "Use Table Fill" tells the dialog to enable or disable its fill page.

#include "windows/view/table_line_page.h"

#include <array>

class QCheckBox;

namespace vorrel {

class DEPLOYMENT_TBL_PROPERTIES_DLG : public TableLinePage {
  Q_OBJECT

 public:
  enum ControlId {
    kLeftCheck = 2289,
    kRightCheck = 2290,
    kTopCheck = 2291,
    kBottomCheck = 2293,
    kOutlineFrameCheck = 2612,
    kUseFillCheck = 2613,
  };
  // The bands in the order of the checks' members.
  enum Band { kLeftBand, kTopBand, kRightBand, kBottomBand, kBandCount };

  explicit DEPLOYMENT_TBL_PROPERTIES_DLG(QWidget* parent = nullptr);
  ~DEPLOYMENT_TBL_PROPERTIES_DLG() override;

  using Bands = std::array<bool, kBandCount>;

  // What the dialog loads before the page shows and reads on OK.
  const Bands& GetBands() const { return m_bands; }
  void SetBands(const Bands& bands) { m_bands = bands; }
  bool GetOutlineFrame() const { return m_outlineFrame; }
  void SetOutlineFrame(bool frame) { m_outlineFrame = frame; }
  bool GetUseFill() const { return m_useFill; }
  void SetUseFill(bool fill) { m_useFill = fill; }

  void OnLoad(DiagramObject* preview) override;
  // The page's 0x85D copies nothing.
  bool OnCopyFrom(const ObjectFormat*) override { return false; }
  void RefreshSpinners() override;
  int GetHelpTopic() const override;

  QCheckBox* GetCheck(int id) const;

 private:
  void ShowMembers();
  void ReadChecks();

  Bands m_bands{};
  bool m_outlineFrame = false;
  bool m_useFill = false;
  std::array<QCheckBox*, kBandCount> m_bandChecks{};
  QCheckBox* m_outlineCheck;
  QCheckBox* m_fillCheck;
};

}  // namespace vorrel
