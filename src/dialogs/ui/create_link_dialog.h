#pragma once

// "Create Link" and "Create LinkTo": a label, typed or picked from the
// existing link texts of the document, and the reference of the layer it
// points into.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace vorrel {

class CreateLinkDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 364;

  CreateLinkDialog(const QStringList& existing, const QString& title, QWidget* parent = nullptr);

  // The label without blanks around it; an existing text picked from the
  // list gives its label (the part before the first ":").
  QString GetLabel() const;
  QString GetLayerReference() const;
  QComboBox* GetLabelBox() const { return m_label; }
  QLineEdit* GetLayerEdit() const { return m_layer; }

 private:
  QComboBox* m_label;
  QLineEdit* m_layer;
};

}  // namespace vorrel
