#pragma once

// The "Line Text" page of the line property windows: where a line's text
// stands beside the line and at which end. The alignment group is kept
// hidden: its index is loaded and written back with the others, and Get
// Defaults copies it, but the user does not change it here.

#include "windows/widgets/property_page.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;

namespace vorrel {

class LineTextPage : public PropertyPage {
  Q_OBJECT

 public:
  enum Group { kPositionGroup = 0, kAlignmentGroup = 1, kEndGroup = 2, kGroupCount = 3 };

  explicit LineTextPage(QWidget* parent = nullptr);
  ~LineTextPage() override;

  void SetFormat(ObjectFormat* format) { m_format = format; }

  void OnLoad(DiagramObject* preview) override;
  // The text position, the alignment and the end the text is placed at.
  bool OnCopyFrom(const ObjectFormat* defaults) override;

  int GetIndex(int group) const { return m_index[group]; }
  QAbstractButton* GetButton(int group, int index) const;
  QGroupBox* GetAlignmentBox() const { return m_alignmentBox; }

 private:
  void Store(int group);

  ObjectFormat* m_format = nullptr;
  int m_index[kGroupCount] = {0, 0, 0};
  QButtonGroup* m_groups[kGroupCount];
  QGroupBox* m_alignmentBox;
};

}  // namespace vorrel
