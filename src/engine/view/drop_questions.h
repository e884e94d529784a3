#pragma once

// The two questions asked when a file is dropped on a box. The diagram view
// answers them with its dialogs; tests answer them directly.

#include <QString>

namespace vorrel {

// The choices the questions answer with; Cancel is the dialog's Cancel.
enum DropChoice : int {
  kDropCancel = 2,
  kDropOpenIt = 2671,
  kDropAttachIt = 2672,
  kDropBoxBackground = 2679,
};

class DropQuestions {
 public:
  virtual ~DropQuestions() = default;
  // A document of this program dropped on a box: kDropOpenIt,
  // kDropAttachIt or kDropCancel.
  virtual int AskOpenOrAttach(const QString& path) = 0;
  // A picture dropped on a box: kDropBoxBackground, kDropAttachIt or
  // kDropCancel.
  virtual int AskBackgroundOrAttach(const QString& path) = 0;
};

}  // namespace vorrel
