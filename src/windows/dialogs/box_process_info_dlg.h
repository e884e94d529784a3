#pragma once

// The Process Information page of Box Information: the box's element type,
// name and description, and its values of the layer's process fields. The
// layer names the captions (entries 0 to 2) and the fields (entries 4 on);
// the box holds the type, name and description in entries 0 to 2 and the
// field values from entry 4 on.

#include "windows/dialogs/box_info_page.h"

#include <QComboBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorrel {

class EditableGrid;

// The element-type combo: while read-only it neither opens nor steps.
class ProcessTypeCombo : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void SetLocked(bool locked) { m_locked = locked; }
  void showPopup() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool m_locked = false;
};

class BOX_PROCESS_INFO_DLG : public BoxInfoPage {
  Q_OBJECT

 public:
  enum ControlId {
    kTypeCaption = 2714,
    kNameCaption = 2715,
    kDescriptionCaption = 2716,
    kTypeCombo = 2717,
    kNameEdit = 2718,
    kDescriptionEdit = 2719,
    kFieldList = 2721,
    kEditButton = 2402,
  };
  // The diagram view's "Edit Process Information".
  static constexpr int kEditProcessInfoCommand = 33453;
  // Box and layer entries before the first process field.
  static constexpr int kFirstFieldEntry = 4;

  explicit BOX_PROCESS_INFO_DLG(QWidget* parent = nullptr);

  // The combo takes the known element types; the window calls it once.
  void Initialise();
  void Fill(Box* box) override { Load(box); }
  void Apply(Box* box) override { Save(box); }
  void Load(Box* box);
  void Save(Box* box);
  void OnPageShown() override;

  ProcessTypeCombo* GetTypeCombo() const { return m_type; }
  QLineEdit* GetNameEdit() const { return m_name; }
  QLineEdit* GetDescriptionEdit() const { return m_description; }
  EditableGrid* GetFieldList() const { return m_fields; }
  // Element type, name and description take input (the window shows the
  // page on request).
  void EnableIdentity();
  QLabel* GetCaption(int index) const { return m_captions[index]; }

 protected:
  void ApplyReadOnly() override;

 private:
  using BoxInfoPage::OnLoad;
  void SetLabels(const QStringList& names);
  void FillRows(const QStringList& names);
  void LoadValues(const QStringList& values);

  QLabel* m_captions[3];
  ProcessTypeCombo* m_type;
  QLineEdit* m_name;
  QLineEdit* m_description;
  EditableGrid* m_fields;
  QPushButton* m_edit;
  bool m_firstLoad = true;
  bool m_loading = false;
};

}  // namespace vorrel
