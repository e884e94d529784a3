/*
 * Converts between windows-1252 bytes and QString, falling back to Latin-1 when Qt offers no such
 * converter.
 */
#include "platform/western_code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vorrel {

QString DecodeWesternCodePage(const QByteArray& bytes) {
  // One converter per thread, reused without locking; the reset drops state from earlier calls.
  thread_local QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  decoder.resetState();
  return decoder(bytes);
}

QByteArray EncodeWesternCodePage(const QString& text) {
  thread_local QStringEncoder encoder("windows-1252");
  if (!encoder.isValid()) return text.toLatin1();
  encoder.resetState();
  return encoder(text);
}

}  // namespace vorrel
