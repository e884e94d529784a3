#pragma once

// The "Style" page of the header and super header property dialogs: the
// grid line (or the super header's border) with its style, weight and
// colour, the text orientation, the text margin and the vertical text
// alignment. It edits the container's snapshot in place, except the
// orientation, which it keeps for the dialog to write on OK.

#include "windows/view/table_line_page.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;

namespace vorrel {

class DEPLOYMENT_HDR_STYLE_DLG : public TableLinePage {
  Q_OBJECT

 public:
  enum ControlId {
    kTopButton = 2038,  // Top, VCenter, Bottom
    kHorizontalRadio = 2278,
    kVerticalRadio = 2279,
    kMarginSpin = 2309,
    kOrientationGroup = 2355,
    kGridLinesGroup = 2359,
    kLineLabel = 2360,
    kWeightLabel = 2361,
    kColorLabel = 2362,
  };
  enum Orientation { kHorizontalText = 0, kVerticalText = 1 };

  explicit DEPLOYMENT_HDR_STYLE_DLG(QWidget* parent = nullptr) : DEPLOYMENT_HDR_STYLE_DLG(false, parent) {}
  ~DEPLOYMENT_HDR_STYLE_DLG() override;

  // Set before the first load: the grid line belongs to a super header and
  // its controls stay disabled.
  void SetGridLinesDisabled(bool disabled) { m_gridLinesDisabled = disabled; }
  bool AreGridLinesDisabled() const { return m_gridLinesDisabled; }
  int GetOrientation() const { return m_orientation; }
  void SetOrientation(int orientation) { m_orientation = orientation != 0 ? kVerticalText : kHorizontalText; }
  // The text orientation group with its radios, shown or hidden.
  void ShowOrientation(bool show);

  void OnLoad(DiagramObject* preview) override;
  void EnablePage(bool enable) override;
  // The line style, weight and colour, the margin and the vertical alignment.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;

  // Any control of the page by its id.
  QWidget* GetControl(int id) const;
  SPINER* GetMarginSpin() const { return m_margin; }

 protected:
  // The super header's page names its line group "Table Border".
  DEPLOYMENT_HDR_STYLE_DLG(bool superHeader, QWidget* parent);
  void BindControls() override;

 private:
  // The grid-line controls follow the flag.
  void ApplyGridLinesFlag();

  bool m_initialised = false;
  bool m_gridLinesDisabled = false;
  int m_orientation = kHorizontalText;
  QGroupBox* m_lineGroup;
  QGroupBox* m_orientationGroup;
  QLabel* m_lineLabels[3];  // line, weight, colour
  SPINER* m_margin;
  QAbstractButton* m_orientations[2];
  QAbstractButton* m_alignments[3];
  QButtonGroup* m_alignmentGroup;
};

// The super header's twin of the page, whose line is the super header's border.
class SUPER_HEADER_STYLE_DLG : public DEPLOYMENT_HDR_STYLE_DLG {
  Q_OBJECT

 public:
  explicit SUPER_HEADER_STYLE_DLG(QWidget* parent = nullptr) : DEPLOYMENT_HDR_STYLE_DLG(true, parent) {}
};

}  // namespace vorrel
