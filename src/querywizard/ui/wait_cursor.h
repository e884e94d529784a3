#pragma once

// The wait cursor while the wizard works (a data source answering, fields
// being removed).

#include <QApplication>

namespace vorrel {

class WizardWaitCursor {
 public:
  WizardWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WizardWaitCursor() { QApplication::restoreOverrideCursor(); }
  WizardWaitCursor(const WizardWaitCursor&) = delete;
  WizardWaitCursor& operator=(const WizardWaitCursor&) = delete;
};

}  // namespace vorrel
