#include "engine/util/word_attachments.h"

#include "engine/util/file_functions.h"

namespace vorrel {

namespace {
const QString kFieldEnd = QStringLiteral("&&&");
const QString kNone = QStringLiteral("NONE");
const QString kBookmarkMarker = QStringLiteral("BOOKMARK=");
constexpr QChar kEntrySeparator = u';';

// The text between the marker at from and the next one; "NONE" when there
// is no next marker or nothing lies between. next receives the position of
// that next marker, or -1.
QString FieldAfter(const QString& entry, qsizetype from, qsizetype& next) {
  next = from < 0 ? -1 : entry.indexOf(kFieldEnd, from + kFieldEnd.size());
  if (next < 0) return kNone;
  const qsizetype start = from + kFieldEnd.size();
  const QString field = entry.mid(start, next - start);
  return field.isEmpty() ? kNone : field;
}
}  // namespace

int IsWordAvailable() { return 0; }

int OpenWordAttachmentAtBookmark(const QString& path, const QString& parameter, WordApplication& application) {
  if (!IsWordDocFileName(path) || !IsWordAvailable()) return 0;
  QString bookmark;
  if (!ParseBookmarkParameter(parameter, &bookmark)) return 0;
  return OpenWordDocumentAtBookmark(path, bookmark, application);
}

int ParseBookmarkParameter(const QString& parameter, QString* bookmark) {
  if (!parameter.startsWith(kBookmarkMarker, Qt::CaseInsensitive)) return 0;
  if (bookmark) *bookmark = parameter.mid(kBookmarkMarker.size());
  return 1;
}

int OpenWordDocumentAtBookmark(const QString& path, const QString& bookmark, WordApplication& application) {
  Q_UNUSED(path);
  Q_UNUSED(bookmark);
  Q_UNUSED(application);
  return IsWordAvailable();
}

void ParseAttachmentList(const QString& text, QStringList* names, QStringList* seconds, QStringList* thirds) {
  for (const QString& piece : text.split(kEntrySeparator)) {
    // An empty piece ends the list, also where entries follow it.
    if (piece.isEmpty()) break;
    const qsizetype first = piece.indexOf(kFieldEnd);
    if (first <= 0) continue;
    qsizetype second = -1;
    qsizetype third = -1;
    const QString secondField = FieldAfter(piece, first, second);
    const QString thirdField = FieldAfter(piece, second, third);
    if (names) names->append(piece.left(first));
    if (seconds) seconds->append(secondField);
    if (thirds) thirds->append(thirdField);
  }
}

}  // namespace vorrel
