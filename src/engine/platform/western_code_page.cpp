#include "engine/platform/western_code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace vorrel {

QString DecodeWesternCodePage(QByteArrayView bytes) {
  // The code page agrees with ASCII below 128, and most stored texts hold
  // nothing else: those skip the converter.
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!bytes.isEmpty() && std::all_of(bytes.begin(), bytes.end(), ascii)) return QString::fromLatin1(bytes);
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
