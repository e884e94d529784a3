#pragma once

// "Default Free Box Properties" and "Default Free Polygon Properties": the
// fill and effects that new free shapes (kind 0) or new closed polygons
// (kind 1) take, on the Fill and Effects pages over a working copy of that
// kind's default record. OK stores the copy in that record only.

#include "engine/model/object_format.h"
#include "windows/app/default_format_sheet.h"

namespace vorrel {

class BOX_FILL_DLG;
class BoxBorderPage;

class DefaultFreeObjectPropsDialog : public DefaultFormatSheet {
  Q_OBJECT

 public:
  enum Kind { kFreeBox = 0, kFreePolygon = 1 };
  static constexpr int kResourceId = 393;
  static constexpr int kRectKey = 8;

  explicit DefaultFreeObjectPropsDialog(int kind, QWidget* parent = nullptr);

  int GetKind() const { return m_kind; }
  ObjectFormat& GetFormat() { return m_format; }
  BOX_FILL_DLG& GetFillPage() const { return *m_fillPage; }
  BoxBorderPage& GetBorderPage() const { return *m_borderPage; }

 protected:
  void StoreDefaults() override;

 private:
  ObjectFormat& Record() const;

  int m_kind;
  ObjectFormat m_format;
  BOX_FILL_DLG* m_fillPage;
  BoxBorderPage* m_borderPage;
};

}  // namespace vorrel
