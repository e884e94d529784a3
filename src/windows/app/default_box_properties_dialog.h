#pragma once

// "Default Box Properties": the shape, fill and effects that new boxes
// take, one set per kind of box. The dialog edits working copies of the ten
// default snapshots; the "Box Type" list chooses the one the Shape, Fill
// and Effects pages show, and edits stay in a copy when another is chosen.
// OK stores all ten; Cancel none. No existing box changes.

#include "engine/model/default_formats.h"
#include "engine/model/object_format.h"
#include "windows/app/default_format_sheet.h"

#include <array>

class QComboBox;

namespace vorrel {

class BOX_FILL_DLG;
class BoxBorderPage;
class BoxShapePage;

class DefaultBoxPropertiesDialog : public DefaultFormatSheet {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 391;
  static constexpr int kRectKey = 7;
  static constexpr int kBoxTypeCombo = 2295;

  explicit DefaultBoxPropertiesDialog(QWidget* parent = nullptr);
  ~DefaultBoxPropertiesDialog() override;

  // The ten kinds of box, in the order of the default snapshots.
  static void FillBoxTypes(QComboBox& combo);

  // The snapshot shown.
  int GetBoxType() const { return m_boxType; }
  ObjectFormat& GetFormat(int boxType);
  QComboBox& GetBoxTypeCombo() const { return *m_boxTypes; }
  BoxShapePage& GetShapePage() const { return *m_shapePage; }
  BOX_FILL_DLG& GetFillPage() const { return *m_fillPage; }
  BoxBorderPage& GetBorderPage() const { return *m_borderPage; }

  // The pages show snapshot n; nothing for no selection.
  void OnBoxType(int n);

 protected:
  void StoreDefaults() override;

 private:
  void BindPages();

  std::array<ObjectFormat, kDefaultFormatCount> m_formats;
  int m_boxType = 0;
  QComboBox* m_boxTypes;
  BoxShapePage* m_shapePage;
  BOX_FILL_DLG* m_fillPage;
  BoxBorderPage* m_borderPage;
};

}  // namespace vorrel
