#pragma once

// The small dialogs of the commands on what a layer holds: Title
// Properties (the title box's border width), Insert Super Header, Insert Deployment
// Table and Box Numbering. Each fills its fields from a plain record and
// writes them back on OK; their fuller forms come with the property
// dialogs.

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vorrel {

class ObjectFormat;
struct BoxNumberingFormat;

// "Title Properties": the width of the title box's border.
class TitlePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TitlePropertiesDialog(QWidget* parent = nullptr);
  void Load(const ObjectFormat& format);
  void Store(ObjectFormat& format) const;
  QSpinBox& BorderWidth() { return *m_borderWidth; }

 private:
  QSpinBox* m_borderWidth;
};

// "Insert Super Header": the number of headers.
class InsertSuperHeaderDialog : public QDialog {
  Q_OBJECT
 public:
  explicit InsertSuperHeaderDialog(int count, QWidget* parent = nullptr);
  int GetCount() const;
  QSpinBox& Count() { return *m_count; }

 private:
  QSpinBox* m_count;
};

// "Insert Deployment Table": rows and columns (1 to 100) and one of nine
// header styles, the first pressed at the start.
class InsertDeploymentTableDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kStyleCount = 9;
  explicit InsertDeploymentTableDialog(QWidget* parent = nullptr);
  int GetStyle() const;
  QSpinBox& Rows() { return *m_rows; }
  QSpinBox& Columns() { return *m_columns; }
  QButtonGroup& Styles() { return *m_styles; }

 private:
  QSpinBox* m_rows;
  QSpinBox* m_columns;
  QButtonGroup* m_styles;
};

// "Box Numbering": style, prefix kind, the user's prefix and the place of
// the number.
class BoxNumberingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BoxNumberingDialog(QWidget* parent = nullptr);
  void Load(const BoxNumberingFormat& format);
  void Store(BoxNumberingFormat& format) const;

 private:
  QComboBox* m_style;
  QComboBox* m_prefix;
  QLineEdit* m_userPrefix;
  QSpinBox* m_position;
};

}  // namespace vorrel
