/*
 * Keeps one process-wide string behind a mutable reference and parses the box number out of such
 * text.
 */
#include "engine/util/pending_box_reference.h"

namespace vorrel {

QString& PendingBoxReference() {
  static QString reference;
  return reference;
}

int ParseBoxReferenceNumber(const QString& text) {
  const qsizetype equals = text.indexOf(u'=');
  if (equals < 0) return -1;
  const qsizetype colon = text.indexOf(u':');
  // At least one character must stand between the signs; "=:" fails here, as does a missing colon
  // (-1).
  if (colon < equals + 2) return -1;
  bool ok = false;
  const int number = text.mid(equals + 1, colon - equals - 1).trimmed().toInt(&ok, 10);
  return ok ? number : -1;
}

}  // namespace vorrel
