// The importers of box data and of other programs' documents that are not
// built yet: the user learns that the file's type cannot be imported.
#include "data/user_notice.h"
#include "document/zorb_doc.h"
#include "platform/string_table.h"

#include <QFileInfo>

namespace vorrel {

namespace {
constexpr int kCannotImportYetId = 41411;
}  // namespace

int CZorbDoc::ImportNotYetReadable(const QString& path, UserNotice* notice) {
  if (notice) notice->ShowMessage(LoadResourceString(kCannotImportYetId).arg(QFileInfo(path).fileName()));
  return 0;
}

int CZorbDoc::ImportDbaseFile(const QString& path, UserNotice* notice) { return ImportNotYetReadable(path, notice); }

int CZorbDoc::ImportControlDocument(const QString& path, UserNotice* notice) {
  return ImportNotYetReadable(path, notice);
}

}  // namespace vorrel
