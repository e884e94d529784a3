/*
 * Resets, copies, stores and loads the numbering settings, and turns a box number into letters.
 * Write produces a single layout, the one Read expects once the file version has reached both
 * version constants, so the order of calls in the two must change together.
 */
#include "dialogs/box_numbering_format.h"

#include "document/archive_string.h"
#include "document/file_version.h"
#include "platform/archive.h"

namespace vorrel {

namespace {
constexpr int kAlphabetSize = 26;
}  // namespace

void BoxNumberingFormat::Reset() {
  position = 0;
  style = kDigits;
  prefixKind = 0;
  fontIndex = 0;
  colourIndex = kDefaultColourIndex;
  immediatePrefix.clear();
  userPrefix.clear();
  fullPath = 0;
  numberForm = 0;
  linkNumber = -1;
  for (QString& form : numberForms) form.clear();
}

// The target keeps its own linkNumber and numberForms, which Write does not store either.
void BoxNumberingFormat::CopyFrom(const BoxNumberingFormat& other) {
  position = other.position;
  style = other.style;
  prefixKind = other.prefixKind;
  colourIndex = other.colourIndex;
  fontIndex = other.fontIndex;
  immediatePrefix = other.immediatePrefix;
  userPrefix = other.userPrefix;
  fullPath = other.fullPath;
  numberForm = other.numberForm;
}

QString BoxNumberingFormat::ToLetters(int n) const {
  if (style != kCapitalLetters && style != kSmallLetters) return {};
  if (n < 1) return {};
  const QChar first = style == kCapitalLetters ? u'A' : u'a';
  // For capitals, 26 gives "Z" with no repeats, 28 gives one repeat and 27 % 26 = 1, so "AB", and
  // 53 gives "AAA".
  const int repeats = (n - 1) / kAlphabetSize;
  return QString(repeats, first) + QChar(first.unicode() + (n - 1) % kAlphabetSize);
}

void BoxNumberingFormat::Write(Archive& ar) const {
  ar.WriteInt32(position);
  ar.WriteInt32(style);
  ar.WriteInt32(prefixKind);
  // The colour comes before the font in the stored form.
  ar.WriteInt32(colourIndex);
  ar.WriteInt32(fontIndex);
  WriteArchiveString(ar, userPrefix);
  ar.WriteInt32(fullPath);
  ar.WriteInt32(numberForm);
}

void BoxNumberingFormat::Read(Archive& ar) {
  const int version = GetFileVersion();
  position = ar.ReadInt32();
  style = ar.ReadInt32();
  prefixKind = ar.ReadInt32();
  colourIndex = ar.ReadInt32();
  fontIndex = ar.ReadInt32();
  // Older files hold one more text here, which must be read to keep the following values in step.
  if (version < kFullPathVersion) immediatePrefix = ReadArchiveString(ar);
  userPrefix = ReadArchiveString(ar);
  // A value the file is too old to hold stays as it was before the call.
  if (version >= kFullPathVersion) fullPath = ar.ReadInt32();
  if (version >= kNumberFormVersion) numberForm = ar.ReadInt32();
}

}  // namespace vorrel
