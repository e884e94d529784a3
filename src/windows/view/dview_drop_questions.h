#pragma once

// The diagram view's answers to the drop questions: the two question
// dialogs run modally over the view.

#include "engine/view/drop_questions.h"

class QWidget;

namespace vorrel {

class DviewDropQuestions : public DropQuestions {
 public:
  explicit DviewDropQuestions(QWidget* parent) : m_parent(parent) {}
  int AskOpenOrAttach(const QString& path) override;
  int AskBackgroundOrAttach(const QString& path) override;

 private:
  QWidget* m_parent;
};

}  // namespace vorrel
