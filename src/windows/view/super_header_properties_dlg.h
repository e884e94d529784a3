#pragma once

// "Super Header Properties": the border line of a super header and the text
// orientation, margin, vertical alignment and fill of its header band,
// applied on OK as one undo step. The band is the column headers when the
// super header shows them on top, else the row headers when it shows them
// on the left; a super header with neither has nothing to edit.

#include "windows/view/deployment_property_sheet.h"

namespace vorrel {

class DeploymentHeaderList;
class DeploymentTable;
class SUPER_HEADER_STYLE_DLG;

class SUPER_HEADER_PROPERTIES_DLG : public DeploymentPropertySheet {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 414;
  static constexpr int kRectKey = 31;

  // Loads the snapshot from the super header at once.
  SUPER_HEADER_PROPERTIES_DLG(DeploymentTable& superHeader, ViewController* controller, QWidget* parent = nullptr);

  // The band the dialog edits; null when the super header shows none.
  static DeploymentHeaderList* FindBand(DeploymentTable& superHeader);

  DeploymentTable& GetSuperHeader() const { return m_superHeader; }
  SUPER_HEADER_STYLE_DLG& GetStylePage() { return *m_stylePage; }

  void accept() override;

 private:
  DeploymentTable& m_superHeader;
  DeploymentHeaderList* m_band;
  SUPER_HEADER_STYLE_DLG* m_stylePage;
};

}  // namespace vorrel
