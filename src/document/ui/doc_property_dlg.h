#pragma once

// Document Properties: the nine texts of the document's properties,
// written back on OK (the custom properties stay as they are).

#include "model/document_properties.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace vorrel {

class DOC_PROPERTY_DLG : public QDialog {
  Q_OBJECT

 public:
  explicit DOC_PROPERTY_DLG(const DocumentProperties& properties, QWidget* parent = nullptr);

  // The properties with the texts as the user left them.
  DocumentProperties GetProperties() const;
  QLineEdit* Field(int index) const { return m_fields[static_cast<size_t>(index)]; }

  static constexpr int kFieldCount = 9;

 private:
  DocumentProperties m_properties;
  std::array<QLineEdit*, kFieldCount> m_fields{};
};

}  // namespace vorrel
