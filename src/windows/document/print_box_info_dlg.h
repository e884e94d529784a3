#pragma once

// Print Box Information: which kinds of box information go into the
// preview (Notes, Data, Attachments), each offered only where the layer has
// some.

#include "engine/document/document_dialogs.h"

#include <QDialog>

class QCheckBox;

namespace vorrel {

class PrintBoxInfoDialog : public QDialog {
  Q_OBJECT

 public:
  PrintBoxInfoDialog(const DocumentDialogs::BoxInformationChoice& choice, QWidget* parent = nullptr);

  // The choice with the ticks as the user left them.
  DocumentDialogs::BoxInformationChoice GetChoice() const;
  QCheckBox* NotesBox() const { return m_notes; }
  QCheckBox* DataBox() const { return m_data; }
  QCheckBox* AttachmentsBox() const { return m_attachments; }

 private:
  DocumentDialogs::BoxInformationChoice m_choice;
  QCheckBox* m_notes;
  QCheckBox* m_data;
  QCheckBox* m_attachments;
};

}  // namespace vorrel
