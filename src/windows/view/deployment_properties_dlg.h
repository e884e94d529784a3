#pragma once

// "Deployment Table Properties": the header bands, border, outline frame and
// fill of one table, applied on OK as one undo step. A band switched on or
// off grows or shrinks the table by the band; OK without touching the band
// checks leaves the bands and the size as they were.

#include "windows/view/deployment_property_sheet.h"

#include <array>

namespace vorrel {

class DEPLOYMENT_TBL_PROPERTIES_DLG;
class DeploymentTable;

class DEPLOYMENT_PROPERTIES_DLG : public DeploymentPropertySheet {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 402;
  static constexpr int kRectKey = 14;

  // Loads everything from the table at once.
  DEPLOYMENT_PROPERTIES_DLG(DeploymentTable& table, ViewController* controller, QWidget* parent = nullptr);

  DeploymentTable& GetTable() const { return m_table; }
  DEPLOYMENT_TBL_PROPERTIES_DLG& GetTablePage() { return *m_tablePage; }
  // 0x869: the fill page on or off with its preview.
  void EnableFillPage(bool enable);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  void accept() override;

 private:
  DeploymentTable& m_table;
  DEPLOYMENT_TBL_PROPERTIES_DLG* m_tablePage;
};

}  // namespace vorrel
