#pragma once

// "Deployment Header Properties": the grid line, text orientation, margin,
// vertical alignment and fill of the header shown, applied on OK to every
// selected header of its list as one undo step. Opened from a super
// header's header, the grid line belongs to the super header and its
// controls stay disabled.

#include "windows/view/deployment_property_sheet.h"

namespace vorrel {

class DEPLOYMENT_HDR_STYLE_DLG;
class DeploymentHeader;
class DeploymentTable;

class DEPLOYMENT_HDR_PROPERTIES_DLG : public DeploymentPropertySheet {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 401;
  static constexpr int kRectKey = 15;

  explicit DEPLOYMENT_HDR_PROPERTIES_DLG(ViewController* controller, QWidget* parent = nullptr);

  // Called before the modal run: loads the snapshot from the header.
  void SetHeader(DeploymentHeader* header, DeploymentTable* table);
  void SetGridLinesDisabled(bool disabled);

  DeploymentHeader* GetHeader() const { return m_header; }
  DeploymentTable* GetTable() const { return m_table; }
  bool AreGridLinesDisabled() const;
  DEPLOYMENT_HDR_STYLE_DLG& GetStylePage() { return *m_stylePage; }

  void accept() override;

 private:
  DEPLOYMENT_HDR_STYLE_DLG* m_stylePage;
  DeploymentHeader* m_header = nullptr;
  DeploymentTable* m_table = nullptr;
};

}  // namespace vorrel
