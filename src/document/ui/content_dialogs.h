#pragma once

// The small dialogs of the commands on what a layer holds: Title
// Properties (the title box's border width). It fills its field from a
// plain record and writes it back on OK. The default box numbering's
// dialog is known here by its older name, Load and Store over the program's
// default settings.

#include "document/ui/box_numbering_dlg.h"

#include <QDialog>

class QSpinBox;

namespace vorrel {

class ObjectFormat;

using BoxNumberingDialog = DEFAULT_BOX_NUMBERING_DLG;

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

}  // namespace vorrel
