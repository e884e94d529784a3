/*
 * Sets, copies, writes and reads the property record of a layer. Write knows one form, while Read
 * chooses by file version: an old record goes through OldModelProperties, which is read, clamped
 * and then merged by ApplyOldForm, and a current one is read field by field in the order of Write.
 * Both ways fill a copy that replaces the object at the end. A new stored field therefore needs
 * the same place in Write and Read, a version test for files without it, and a line in
 * SetDefaults.
 */
#include "engine/model/model_properties.h"

#include "engine/model/default_model_properties.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/util/preference_version.h"

namespace vorrel {

namespace {

bool IsFlagValue(qint32 value) { return value == 0 || value == 1; }

// A further flag that an old file held no valid value for.
constexpr qint32 kFlagNotTaken = -1;

void WriteSize(Archive& ar, Size size) {
  ar.WriteInt32(size.cx);
  ar.WriteInt32(size.cy);
}

Size ReadSize(Archive& ar) {
  const qint32 cx = ar.ReadInt32();
  const qint32 cy = ar.ReadInt32();
  return {cx, cy};
}

}  // namespace

QString BreakCharacterFlags::GetCharacters() const {
  QString out;
  // The loop ends before the display switches, which have no character in the table. With flags 0
  // and 2 cleared the result is "&:", and with the defaults it is empty.
  for (int i = 0; i < kCharacterCount; ++i) {
    if (flags[static_cast<std::size_t>(i)] == 0) out += QChar(kCharacters[i]);
  }
  return out;
}

void OldModelProperties::Read(Archive& ar) {
  const int version = GetFileVersion();
  direction = ar.ReadInt32();
  automaticPagination = ar.ReadInt32();
  boxDistance = ReadSize(ar);
  gotoLineDistance = ReadSize(ar);
  hideAutomaticGotoLines = ar.ReadInt32();
  backgroundColour = ar.ReadInt32();
  // The record grew in two steps: version 6297 holds no flags, 6298 and 6299 the first seven, 6300
  // all fourteen. Flags that are not read keep what the caller put there.
  if (version >= ModelProperties::kFirstBreakFlagsVersion) {
    for (int i = 0; i < BreakCharacterFlags::kCharacterCount; ++i) breakFlags[static_cast<std::size_t>(i)] = ar.ReadInt32();
  }
  if (version >= ModelProperties::kFirstFurtherFlagsVersion) {
    for (int i = BreakCharacterFlags::kCharacterCount; i < BreakCharacterFlags::kCount; ++i)
      breakFlags[static_cast<std::size_t>(i)] = ar.ReadInt32();
  }
}

void OldModelProperties::Clamp() {
  if (!IsFlagValue(automaticPagination)) automaticPagination = 0;
  for (int i = 0; i < BreakCharacterFlags::kCount; ++i) {
    qint32& flag = breakFlags[static_cast<std::size_t>(i)];
    if (IsFlagValue(flag)) continue;
    // A 5 in flag 2 becomes 1, so ":" does not break text; a 5 in flag 9 becomes -1, and
    // ApplyOldForm then leaves the layer's own value.
    flag = i < BreakCharacterFlags::kCharacterCount ? 1 : kFlagNotTaken;
  }
}

// The constructor relies on this to give the plain number fields a value, as they have no
// initialisers of their own.
void ModelProperties::SetDefaults() {
  direction = 0;
  automaticPagination = 0;
  previousDirection = 0;
  lineOffset1 = kDefaultLineOffset1;
  lineOffset2 = kDefaultLineOffset2;
  boxDistance = kDefaultBoxDistance;
  gotoLineDistance = kDefaultGotoLineDistance;
  backgroundColour = kDefaultBackgroundColour;
  hideAutomaticGotoLines = 0;
  defaultZoom = kDefaultZoom;
  defaultSplitterPosition = kDefaultSplitterPosition;
  splitterSetting1 = 1;
  splitterSetting2 = 1;
  breakCharacters = BreakCharacterFlags();
  analysisSettings = AnalysisSettings();
  boxNumbering = BoxNumberingSettings();
  backgroundFill = FillInfo();
  fillOn = 0;
  fillWholeDiagram = 1;
}

void ModelProperties::ResetFromPreferences() { CopyDefaults(DefaultModelProperties()); }

// The two splitter settings are not taken over and keep their values.
void ModelProperties::CopyDefaults(const ModelProperties& source) {
  if (&source == this) return;
  direction = source.direction;
  automaticPagination = source.automaticPagination;
  previousDirection = source.previousDirection;
  lineOffset1 = source.lineOffset1;
  lineOffset2 = source.lineOffset2;
  boxDistance = source.boxDistance;
  gotoLineDistance = source.gotoLineDistance;
  backgroundColour = source.backgroundColour;
  hideAutomaticGotoLines = source.hideAutomaticGotoLines;
  breakCharacters = source.breakCharacters;
  analysisSettings = source.analysisSettings;
  boxNumbering = source.boxNumbering;
  backgroundFill = source.backgroundFill;
  fillOn = source.fillOn;
  fillWholeDiagram = source.fillWholeDiagram;
  defaultZoom = source.defaultZoom;
  defaultSplitterPosition = source.defaultSplitterPosition;
}

void ModelProperties::GetBreakCharacters(QStringList& out) const {
  const QString characters = breakCharacters.GetCharacters();
  for (const QChar c : characters) out.append(QString(c));
}

// What the old record does not know, such as the line offsets, analysis settings, numbering and
// fill, stays as it is.
void ModelProperties::ApplyOldForm(const OldModelProperties& old) {
  direction = old.direction;
  automaticPagination = old.automaticPagination;
  boxDistance = old.boxDistance;
  gotoLineDistance = old.gotoLineDistance;
  backgroundColour = old.backgroundColour;
  hideAutomaticGotoLines = old.hideAutomaticGotoLines;
  for (int i = 0; i < BreakCharacterFlags::kCount; ++i) {
    const qint32 flag = old.breakFlags[static_cast<std::size_t>(i)];
    if (i >= BreakCharacterFlags::kCharacterCount && flag == kFlagNotTaken) continue;
    breakCharacters.flags[static_cast<std::size_t>(i)] = flag;
  }
}

void ModelProperties::Write(Archive& ar) const {
  ar.WriteInt32(direction);
  ar.WriteInt32(automaticPagination);
  ar.WriteInt32(previousDirection);
  ar.WriteInt32(lineOffset1);
  ar.WriteInt32(lineOffset2);
  WriteSize(ar, boxDistance);
  WriteSize(ar, gotoLineDistance);
  ar.WriteInt32(backgroundColour);
  ar.WriteInt32(hideAutomaticGotoLines);
  // The flags are written without a count, so their number is part of the file format, as is the
  // order of the analysis fields below.
  for (const qint32 flag : breakCharacters.flags) ar.WriteInt32(flag);
  for (const auto field : kAnalysisSettingsFields) ar.WriteInt32(analysisSettings.*field);
  boxNumbering.Write(ar);
  backgroundFill.Write(ar);
  ar.WriteInt32(fillOn);
  ar.WriteInt32(fillWholeDiagram);
  // The last four values form a block that Read may leave out as a whole, with splitterSetting2
  // ahead of splitterSetting1.
  ar.WriteFloat(defaultSplitterPosition);
  ar.WriteInt32(defaultZoom);
  ar.WriteInt32(splitterSetting2);
  ar.WriteInt32(splitterSetting1);
}

void ModelProperties::Read(Archive& ar) { Read(ar, GetPreferenceVersion()); }

void ModelProperties::Read(Archive& ar, qint32 preferenceVersion) {
  const int version = GetFileVersion();
  // Read into a copy: a damaged record leaves this one as it was.
  ModelProperties read = *this;
  if (version <= kLastOldFormVersion) {
    OldModelProperties old;
    // Starts from the layer's present flags, so that those missing from an early record come back
    // unchanged through ApplyOldForm.
    old.breakFlags = breakCharacters.flags;
    old.Read(ar);
    old.Clamp();
    read.ApplyOldForm(old);
    *this = read;
    return;
  }
  // Versions 6314 to 6318 end here, with the object unchanged and nothing taken from the archive.
  if (version < kFirstCurrentVersion) return;

  read.direction = ar.ReadInt32();
  read.automaticPagination = ar.ReadInt32();
  read.previousDirection = ar.ReadInt32();
  read.lineOffset1 = ar.ReadInt32();
  read.lineOffset2 = ar.ReadInt32();
  read.boxDistance = ReadSize(ar);
  read.gotoLineDistance = ReadSize(ar);
  read.backgroundColour = ar.ReadInt32();
  read.hideAutomaticGotoLines = ar.ReadInt32();
  for (qint32& flag : read.breakCharacters.flags) flag = ar.ReadInt32();
  for (const auto field : kAnalysisSettingsFields) read.analysisSettings.*field = ar.ReadInt32();
  read.boxNumbering.Read(ar);
  read.backgroundFill.Read(ar);
  read.fillOn = ar.ReadInt32();
  read.fillWholeDiagram = ar.ReadInt32();
  // In the first two cases the archive is not read further and the zoom keeps its value. A file of
  // version 6330 takes the second case with preference version 10 and the last one with 11.
  if (version < kFirstSplitterVersion) {
    read.defaultSplitterPosition = kDefaultSplitterPosition;
  } else if (preferenceVersion <= kLastPreferenceVersionWithout) {
    read.defaultSplitterPosition = kDefaultSplitterPosition;
    read.splitterSetting2 = 0;
    read.splitterSetting1 = 1;
  } else {
    read.defaultSplitterPosition = ar.ReadFloat();
    read.defaultZoom = ar.ReadInt32();
    read.splitterSetting2 = ar.ReadInt32();
    read.splitterSetting1 = ar.ReadInt32();
  }
  *this = read;
}

Archive& operator<<(Archive& ar, const ModelProperties& properties) {
  properties.Write(ar);
  return ar;
}

Archive& operator>>(Archive& ar, ModelProperties& properties) {
  properties.Read(ar);
  return ar;
}

}  // namespace vorrel
