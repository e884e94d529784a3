#pragma once

// "Default Deployment Properties": the grid lines, margin, vertical text
// alignment and fill that the headers of new deployment tables take, on the
// Style and Fill pages of the header dialog over a working copy of the
// default header record. The orientation is each table's own, so the Style
// page shows no orientation controls here. OK stores the copy.

#include "engine/model/object_format.h"
#include "windows/app/default_format_sheet.h"

namespace vorrel {

class BOX_FILL_DLG;
class DEPLOYMENT_HDR_STYLE_DLG;

class DEFAULT_DEPLOYMENT_PROPERTIES_DLG : public DefaultFormatSheet {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 403;
  static constexpr int kRectKey = 11;

  explicit DEFAULT_DEPLOYMENT_PROPERTIES_DLG(QWidget* parent = nullptr);

  ObjectFormat& GetFormat() { return m_format; }
  DEPLOYMENT_HDR_STYLE_DLG& GetStylePage() const { return *m_stylePage; }
  BOX_FILL_DLG& GetFillPage() const { return *m_fillPage; }

 protected:
  void StoreDefaults() override;

 private:
  ObjectFormat m_format;
  DEPLOYMENT_HDR_STYLE_DLG* m_stylePage;
  BOX_FILL_DLG* m_fillPage;
};

}  // namespace vorrel
