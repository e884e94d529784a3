/*
 * Builds both questions with one constructor; the two classes supply only the value for no choice,
 * the text ids and the first button's id. A click on a radio button stores its control id in
 * m_choice, while OK and Cancel just end the dialog. The caller must therefore check the dialog's
 * result first: a choice clicked before Cancel remains in GetChoice, and OK is possible with none
 * made.
 */
#include "windows/widgets/drop_question_dialogs.h"

#include "engine/platform/string_table.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionText = 91000;
constexpr int kPictureQuestionText = 91001;
constexpr int kDocumentQuestionText = 91002;
constexpr int kBoxBackgroundText = 91003;
constexpr int kOpenItText = 91004;
constexpr int kAttachItText = 91005;
// Must equal kAttachIt in both dialog classes, since callers compare GetChoice with those
// constants.
constexpr int kAttachItId = 2672;
}  // namespace

DropQuestionDialog::DropQuestionDialog(int noChoice, int textId, int firstId, int firstTextId, QWidget* parent)
    : QDialog(parent), m_choice(noChoice), m_firstId(firstId) {
  setWindowTitle(LoadResourceString(kCaptionText));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(LoadResourceString(textId), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  m_first = new QRadioButton(LoadResourceString(firstTextId), this);
  m_attach = new QRadioButton(LoadResourceString(kAttachItText), this);
  layout->addWidget(m_first);
  layout->addWidget(m_attach);
  connect(m_first, &QRadioButton::clicked, this, [this] { m_choice = m_firstId; });
  connect(m_attach, &QRadioButton::clicked, this, [this] { m_choice = kAttachItId; });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Ids that belong only to the other question give null: the picture dialog knows 2679 and 2672,
// but not 2671.
QRadioButton* DropQuestionDialog::GetButton(int controlId) const {
  if (controlId == m_firstId) return m_first;
  return controlId == kAttachItId ? m_attach : nullptr;
}

ASK_ATTACH_CANVAS_DLG::ASK_ATTACH_CANVAS_DLG(QWidget* parent)
    : DropQuestionDialog(0, kPictureQuestionText, kBoxBackground, kBoxBackgroundText, parent) {}

ASK_OPEN_ATTACH_DLG::ASK_OPEN_ATTACH_DLG(QWidget* parent)
    : DropQuestionDialog(-1, kDocumentQuestionText, kOpenIt, kOpenItText, parent) {}

}  // namespace vorrel
