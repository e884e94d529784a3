#include "windows/view/dview_drop_questions.h"

#include "windows/widgets/drop_question_dialogs.h"

namespace vorrel {

namespace {

// The chosen button after OK; Cancel otherwise, also after OK without a
// choice, so that nothing happens that the user did not pick.
int RunQuestion(DropQuestionDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return kDropCancel;
  const int choice = dialog.GetChoice();
  return choice > 0 ? choice : kDropCancel;
}

}  // namespace

int DviewDropQuestions::AskOpenOrAttach(const QString&) {
  ASK_OPEN_ATTACH_DLG dialog(m_parent);
  return RunQuestion(dialog);
}

int DviewDropQuestions::AskBackgroundOrAttach(const QString&) {
  ASK_ATTACH_CANVAS_DLG dialog(m_parent);
  return RunQuestion(dialog);
}

}  // namespace vorrel
