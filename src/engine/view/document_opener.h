#pragma once

// Opening a document of this program in the running program, which the
// diagram asks for when such a file is dropped on it. The program's
// application object is the opener; without one (tests, previews) nothing
// opens.

#include <QString>

namespace vorrel {

class DocumentOpener {
 public:
  DocumentOpener() = default;
  virtual ~DocumentOpener();
  DocumentOpener(const DocumentOpener&) = delete;
  DocumentOpener& operator=(const DocumentOpener&) = delete;

  // The opener of the process; one that opens nothing when none is set.
  static DocumentOpener& Current();

  // False when nothing was opened.
  virtual bool OpenDocument(const QString& /*path*/) { return false; }

 protected:
  static void SetCurrentOpener(DocumentOpener* opener);
};

}  // namespace vorrel
