#pragma once

// "Default Free  Line Properties": the pen style, weight, colour, arrow
// heads, arrow size and arrow fill colour that new free lines take, over a
// working copy of their default record. OK stores the copy.

#include "engine/model/object_format.h"
#include "windows/app/default_format_sheet.h"

namespace vorrel {

class FreeLineStylePage;

class DefaultFreeLinePropsDialog : public DefaultFormatSheet {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 395;
  static constexpr int kRectKey = 10;

  explicit DefaultFreeLinePropsDialog(QWidget* parent = nullptr);

  ObjectFormat& GetFormat() { return m_format; }
  FreeLineStylePage& GetPage() const { return *m_page; }

 protected:
  void StoreDefaults() override;

 private:
  ObjectFormat m_format;
  FreeLineStylePage* m_page;
};

}  // namespace vorrel
