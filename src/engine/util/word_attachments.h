#pragma once

// Attachments of boxes: the stored attachment-list text, the bookmark a
// document attachment names, and opening a word-processor document at that
// bookmark. No word processor can be driven here, so a document attachment
// is always opened the ordinary way by the caller and its bookmark is not
// honoured.

#include <QString>
#include <QStringList>

namespace vorrel {

// Stands for the word processor a caller keeps between attachments, so that
// later ones would reuse it; nothing is held on this desktop.
struct WordApplication {};

// 1 when a word processor can be driven; never here.
int IsWordAvailable();

// 1 when the document was opened at the bookmark; 0 tells the caller to
// open the attachment the ordinary way. Only ".DOC" paths with a
// "BOOKMARK=" parameter are tried at all.
int OpenWordAttachmentAtBookmark(const QString& path, const QString& parameter, WordApplication& application);

// 1 when the parameter, in any case, begins with "BOOKMARK="; the bookmark
// is the rest as written.
int ParseBookmarkParameter(const QString& parameter, QString* bookmark);

// 1 when the document was opened at the bookmark; 0 without a word
// processor.
int OpenWordDocumentAtBookmark(const QString& path, const QString& bookmark, WordApplication& application);

// Appends one element to each list per entry of the stored text: entries
// end at ";" and an empty one ends the list; each holds the name, second
// and third field, each followed by "&&&". An entry with an empty name, or
// without any "&&&", is skipped; a missing or empty field reads "NONE".
void ParseAttachmentList(const QString& text, QStringList* names, QStringList* seconds, QStringList* thirds);

}  // namespace vorrel
