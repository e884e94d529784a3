#pragma once

// The box page of the Dororevuri: flow or tree, a shape group and a shape
// from the shapes palette. Clicking a shape renders it as the drag picture
// and hands the drag to the Dororevuri (0x806); the Dororevuri then asks the
// chosen shape (0x810) and enables or disables the page (0x818).

#include "engine/platform/message_target.h"

#include <QPixmap>
#include <QWidget>

class QComboBox;
class QRadioButton;

namespace vorrel {

class ShapePaletteWnd;

class StructureChooser : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  enum Kind { kFlow = 0, kTree = 1 };
  static constexpr int kDragPictureWidth = 40;
  static constexpr int kDragPictureHeight = 20;

  explicit StructureChooser(QWidget* parent);
  ~StructureChooser() override;

  // The shape group the palettes show: the index in the group combo.
  static int GetCurrentShapeGroup();

  // Controls to members (save) or members to controls.
  void UpdateData(bool save);
  int GetKind() const { return m_kind; }
  int GetChosenShape() const { return m_shape; }
  ShapePaletteWnd* GetPalette() const { return m_palette; }
  QComboBox* GetGroupCombo() const { return m_groups; }
  QRadioButton* GetTreeButton() const { return m_tree; }
  // The drag picture of the chosen shape; what 0x806 hands over.
  const QPixmap& GetDragImage() const { return m_dragImage; }
  // The bare picture under the shape.
  static QPixmap LoadDragPicture();
  void RebuildDragImage();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillGroupCombo();
  void OnGroupChanged();
  void EnableChildren(bool enable);

  int m_kind = kFlow;
  int m_shape = 0;
  int m_fillColour = 1;
  ShapePaletteWnd* m_palette;
  QRadioButton* m_flow;
  QRadioButton* m_tree;
  QComboBox* m_groups;
  QPixmap m_dragImage;
};

}  // namespace vorrel
