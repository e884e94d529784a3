#pragma once

// The small dialogs of the commands on what a layer holds: Title
// Properties (the title box's border width) and Box Numbering. Each fills
// its fields from a plain record and writes them back on OK; their fuller
// forms come with the property dialogs.

#include <QDialog>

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
