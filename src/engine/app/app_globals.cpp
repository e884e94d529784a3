/*
 * Holds the start-up globals and a table of clipboard format names. An id is a base number plus
 * the name's place in the table, so names are only appended, and the lookups turn an id back into
 * its place.
 */
#include "engine/app/app_globals.h"

#include <QStringList>

namespace vorrel {

int RunByOle = 0;
unsigned ClipboardFormatId = 0;
int ShowWelcomeOnFirstNew = 0;

namespace {
constexpr unsigned kFirstRegisteredFormat = 0xC000;

// Built on first use, so registration does not depend on the order in which globals are
// initialised.
QStringList& RegisteredFormatNames() {
  static QStringList names;
  return names;
}
}  // namespace

unsigned RegisterClipboardFormat(const QString& name) {
  if (name.isEmpty()) return 0;
  QStringList& names = RegisteredFormatNames();
  qsizetype index = names.indexOf(name, 0);
  if (index < 0) {
    names.append(name);
    index = names.size() - 1;
  }
  return kFirstRegisteredFormat + static_cast<unsigned>(index);
}

QString GetClipboardFormatName(unsigned id) {
  const QStringList& names = RegisteredFormatNames();
  // The lower bound is tested first because the unsigned subtraction would wrap for smaller ids.
  // With two names, 0xC000 and 0xC001 are valid.
  if (id < kFirstRegisteredFormat || id - kFirstRegisteredFormat >= static_cast<unsigned>(names.size())) return {};
  return names.at(static_cast<qsizetype>(id - kFirstRegisteredFormat));
}

QString ClipboardFormatMimeType(unsigned id) {
  QString name = GetClipboardFormatName(id);
  if (name.isEmpty()) return {};
  // A MIME subtype holds no blanks.
  name.replace(u' ', u'-');
  return QStringLiteral("application/x-vorrel-") + name.toLower();
}

}  // namespace vorrel
