#pragma once

// Texts in the Windows-1252 code page of the stored files, work files and
// font records. The converters are made once per thread: a document of many
// boxes converts a text per box, and making a converter looks the code page
// up afresh. Where the code page is missing, Latin-1 stands in.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vorrel {

QString DecodeWesternCodePage(QByteArrayView bytes);
QByteArray EncodeWesternCodePage(const QString& text);

}  // namespace vorrel
