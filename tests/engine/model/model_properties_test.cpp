/*
 * Checks the defaults of a model's property record and how the record is written and read under
 * different file versions. Changed supplies values that stand out from the defaults, and
 * WriteStepsOneToSeven spells out the byte layout by hand, so that reader and writer are each held
 * against something other than one another. What a read consumes depends on two settings outside
 * the record, the file version and the preference version; the tests that depend on them set them
 * through scope objects that put the old value back. The remaining tests cover break characters
 * and lettered box numbers.
 */
#include "engine/model/model_properties.h"

#include "engine/model/default_model_properties.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/util/preference_version.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::FileVersionGuard;

// Sets the preference version for one test.
class PreferenceVersionScope {
 public:
  // The old version is saved in the initializer list, before the body overwrites it. The
  // destructor then restores it even when a failed assertion or an exception leaves the test
  // early.
  explicit PreferenceVersionScope(qint32 version) : m_saved(GetPreferenceVersion()) { SetPreferenceVersion(version); }
  ~PreferenceVersionScope() { SetPreferenceVersion(m_saved); }

 private:
  qint32 m_saved;
};

// A record whose every field differs from the defaults.
ModelProperties Changed() {
  ModelProperties p;
  p.direction = 3;
  p.automaticPagination = 1;
  p.previousDirection = 2;
  p.lineOffset1 = 7;
  p.lineOffset2 = 8;
  p.boxDistance = {30, 31};
  p.gotoLineDistance = {14, 15};
  p.backgroundColour = 12;
  p.hideAutomaticGotoLines = 1;
  p.defaultZoom = 75;
  p.defaultSplitterPosition = 0.25f;
  // The built-in value of both switches is 1, so 0 shows whether they were carried over or reset.
  p.splitterSetting1 = 0;
  p.splitterSetting2 = 0;
  // One cleared flag lies in the first seven, which stand for characters, and one in the further
  // seven, so both halves of the array are covered.
  p.breakCharacters.flags[4] = 0;
  p.breakCharacters.flags[10] = 0;
  p.analysisSettings.PathMode = 2;
  p.analysisSettings.RunCount = 40;
  p.boxNumbering.position = 5;
  p.boxNumbering.style = BoxNumberingFormat::kSmallLetters;
  p.boxNumbering.userPrefix = QStringLiteral("WBS");
  p.boxNumbering.fullPath = 1;
  p.boxNumbering.numberForm = 2;
  p.backgroundFill.colour1 = 3;
  p.fillOn = 1;
  p.fillWholeDiagram = 0;
  return p;
}

// Steps 1 to 7 of the current form, written field by field for a version
// that may lack the box numbering's later fields.
void WriteStepsOneToSeven(Archive& ar, const ModelProperties& p, int version) {
  // Order and width are the file format: 11 integers, 14 flags and 9 analysis settings take 34
  // times 4, or 136 bytes, before the box numbering starts. A field moved or added here shifts
  // everything behind it.
  for (qint32 v : {p.direction, p.automaticPagination, p.previousDirection, p.lineOffset1, p.lineOffset2,
                   p.boxDistance.cx, p.boxDistance.cy, p.gotoLineDistance.cx, p.gotoLineDistance.cy,
                   p.backgroundColour, p.hideAutomaticGotoLines})
    ar.WriteInt32(v);
  for (qint32 v : p.breakCharacters.flags) ar.WriteInt32(v);
  for (const auto field : kAnalysisSettingsFields) ar.WriteInt32(p.analysisSettings.*field);
  const BoxNumberingFormat& n = p.boxNumbering;
  for (qint32 v : {n.position, n.style, n.prefixKind, n.colourIndex, n.fontIndex}) ar.WriteInt32(v);
  // Before kFullPathVersion two strings stand here, and the older one comes first. Later versions
  // drop it and put the full path switch after the user prefix, so each gate must stay at its
  // place in the sequence.
  if (version < BoxNumberingFormat::kFullPathVersion) WriteArchiveString(ar, QStringLiteral("legacy"));
  WriteArchiveString(ar, n.userPrefix);
  if (version >= BoxNumberingFormat::kFullPathVersion) ar.WriteInt32(n.fullPath);
  if (version >= BoxNumberingFormat::kNumberFormVersion) ar.WriteInt32(n.numberForm);
  p.backgroundFill.Write(ar);
  ar.WriteInt32(p.fillOn);
  ar.WriteInt32(p.fillWholeDiagram);
}

TEST(ModelProperties, ANewRecordHasTheBuiltInDefaults) {
  const ModelProperties p;
  EXPECT_EQ(p.boxDistance, Size(23, 23));
  EXPECT_EQ(p.gotoLineDistance, Size(13, 13));
  EXPECT_EQ(p.backgroundColour, 47);
  EXPECT_EQ(p.defaultZoom, 50);
  EXPECT_FLOAT_EQ(p.defaultSplitterPosition, 0.5f);
  EXPECT_EQ(p.lineOffset1, 2);
  EXPECT_EQ(p.lineOffset2, 3);
  // Collecting the settings through the member pointers checks the order of
  // kAnalysisSettingsFields along with the values, and that order is also the order in the file.
  std::array<qint32, AnalysisSettings::kCount> settings{};
  for (std::size_t i = 0; i < settings.size(); ++i) settings[i] = p.analysisSettings.*kAnalysisSettingsFields[i];
  EXPECT_EQ(settings, (std::array<qint32, 9>{1, 0, 1, 1, 1, 1, 0, 1, 1}));
  EXPECT_EQ(p.boxNumbering.colourIndex, 40);
  EXPECT_EQ(p.boxNumbering.linkNumber, -1);
  EXPECT_EQ(p.fillWholeDiagram, 1);
}

TEST(ModelProperties, TakesTheDefaultsOfNewLayersButNotTheSplitterSwitches) {
  // This is a reference to the shared defaults, so the assignment below changes them for the whole
  // process until they are put back.
  ModelProperties& defaults = DefaultModelProperties();
  const ModelProperties saved = defaults;
  defaults = Changed();
  ModelProperties p;
  p.ResetFromPreferences();
  ModelProperties expected = Changed();
  expected.splitterSetting1 = 1;
  expected.splitterSetting2 = 1;
  EXPECT_EQ(p, expected);
  // A failed EXPECT_EQ does not leave the test, so this line is still reached. An ASSERT placed
  // above it could skip it and leak the changed defaults into later tests.
  defaults = saved;
}

TEST(ModelProperties, BreakCharactersAreThoseWhoseFlagIsOff) {
  ModelProperties p;
  QStringList characters;
  p.GetBreakCharacters(characters);
  EXPECT_TRUE(characters.isEmpty());
  // Flag 4 is cleared before flag 1, yet the backslash of flag 1 comes first in the result: the
  // characters follow the flag index.
  p.breakCharacters.flags[4] = 0;
  p.breakCharacters.flags[1] = 0;
  // A further flag is no character.
  p.breakCharacters.flags[8] = 0;
  p.GetBreakCharacters(characters);
  EXPECT_EQ(characters, QStringList({"\\", "."}));
  EXPECT_EQ(p.breakCharacters.GetCharacters(), "\\.");
}

TEST(ModelProperties, TheCurrentFormRoundTripsAndEndsWithTheSplitterValues) {
  // With a preference version of 10 or below the read would stop before the splitter values and
  // the archive would not be at its end.
  PreferenceVersionScope preferences(11);
  const ModelProperties written = Changed();
  Archive out;
  out << written;
  Archive expected;
  WriteStepsOneToSeven(expected, written, kCurrentFileVersion);
  expected.WriteFloat(0.25f);
  for (qint32 v : {75, 0, 0}) expected.WriteInt32(v);
  // A round trip alone would miss a layout change made alike in writer and reader; the bytes
  // written by hand reveal it.
  EXPECT_EQ(out.Data().toHex(), expected.Data().toHex());

  Archive in(out.Data());
  ModelProperties read;
  in >> read;
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read, written);
}

TEST(ModelProperties, ReadsEachVersionByItsGates) {
  const ModelProperties source = Changed();
  struct Case {
    int version;
    qint32 preferenceVersion;
    bool readsSplitterValues;
  };
  const Case cases[] = {
      {6320, 11, false},  // the splitter values came with 6329
      {6328, 11, false},
      {6329, 10, false},  // preferences of version 10 or below never read them
      {6329, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileVersionGuard version(c.version);
    PreferenceVersionScope preferences(c.preferenceVersion);
    Archive bytes;
    WriteStepsOneToSeven(bytes, source, c.version);
    // The splitter values are written for each version, even where they are not to be read. What a
    // read leaves behind, 4 bytes of float and 3 integers, is the 16 bytes expected below.
    bytes.WriteFloat(0.25f);
    for (qint32 v : {75, 0, 0}) bytes.WriteInt32(v);

    ModelProperties read;
    // Neither 60 nor 7 is a default or occurs in the bytes, so an untouched field can be told from
    // one that was read or set.
    read.defaultZoom = 60;
    read.splitterSetting1 = 7;
    read.splitterSetting2 = 7;
    Archive in(bytes.Data());
    in >> read;
    EXPECT_EQ(read.boxDistance, source.boxDistance);
    EXPECT_EQ(read.breakCharacters, source.breakCharacters);
    EXPECT_EQ(read.fillWholeDiagram, 0);
    EXPECT_EQ(read.boxNumbering.userPrefix, "WBS");
    // The older string is kept as the immediate prefix, and the full path switch stays 0 because
    // the bytes hold none.
    if (c.version < BoxNumberingFormat::kFullPathVersion) {
      EXPECT_EQ(read.boxNumbering.immediateWbsPrefix, "legacy");
      EXPECT_EQ(read.boxNumbering.fullPath, 0);
    } else {
      EXPECT_EQ(read.boxNumbering.fullPath, 1);
      EXPECT_EQ(read.boxNumbering.numberForm, 2);
    }
    if (c.readsSplitterValues) {
      EXPECT_TRUE(in.AtEnd());
      EXPECT_FLOAT_EQ(read.defaultSplitterPosition, 0.25f);
      EXPECT_EQ(read.defaultZoom, 75);
      EXPECT_EQ(read.splitterSetting2, 0);
      EXPECT_EQ(read.splitterSetting1, 0);
    } else {
      EXPECT_EQ(in.Remaining(), 16);
      EXPECT_FLOAT_EQ(read.defaultSplitterPosition, 0.5f);
      EXPECT_EQ(read.defaultZoom, 60);
      // With file version 6329 and preference version 10 nothing is consumed, yet the switches are
      // still set, to 1 and 0. Files before the splitter values leave both at 7.
      const bool setByPreferences = c.version >= ModelProperties::kFirstSplitterVersion;
      EXPECT_EQ(read.splitterSetting2, setByPreferences ? 0 : 7);
      EXPECT_EQ(read.splitterSetting1, setByPreferences ? 1 : 7);
    }
  }
}

TEST(ModelProperties, VersionsBetweenTheOldAndTheCurrentFormReadNothing) {
  for (int v : {6314, 6316, 6318}) {
    SCOPED_TRACE(v);
    FileVersionGuard version(v);
    // Any integer taken from these bytes would be 0x05050505, which no field of Changed holds, so
    // a read would show in the record as well as in the position.
    Archive in(QByteArray(200, '\x05'));
    ModelProperties read = Changed();
    in >> read;
    EXPECT_EQ(in.GetPosition(), 0);
    EXPECT_EQ(read, Changed());
  }
}

TEST(ModelProperties, TheOldFormIsClampedAndTakenField) {
  // Direction, pagination, two distances, hide, background, then seven
  // character flags (from 6298) and seven further flags (from 6300).
  const auto oldForm = [](int version) {
    Archive ar;
    for (qint32 v : {1, 7, 40, 41, 20, 21, 1, 9}) ar.WriteInt32(v);
    if (version >= 6298) {
      for (qint32 v : {0, 5, 1, 0, 1, 1, 1}) ar.WriteInt32(v);
    }
    if (version >= 6300) {
      for (qint32 v : {0, 5, 1, 0, -3, 1, 0}) ar.WriteInt32(v);
    }
    return ar.Data();
  };
  struct Case {
    int version;
    std::array<qint32, 14> flags;
  };
  // The record read into starts with flags 1 except flag 6 and 13 (0).
  const Case cases[] = {
      {6297, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0}},
      {6299, {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {6313, {0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileVersionGuard version(c.version);
    // Flags 6 and 13 start at 0 to tell kept from read. At 6299 the file's 1 replaces flag 6,
    // while flag 13 stays 0 because the further seven are absent. The file's 5 and -3 are no
    // switch values, and those flags end as 1.
    ModelProperties read;
    read.breakCharacters.flags[6] = 0;
    read.breakCharacters.flags[13] = 0;
    read.lineOffset1 = 9;
    Archive in(oldForm(c.version));
    in >> read;
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read.direction, 1);
    EXPECT_EQ(read.automaticPagination, 0);  // 7 is no switch value
    EXPECT_EQ(read.boxDistance, Size(40, 41));
    EXPECT_EQ(read.gotoLineDistance, Size(20, 21));
    EXPECT_EQ(read.hideAutomaticGotoLines, 1);
    EXPECT_EQ(read.backgroundColour, 9);
    EXPECT_EQ(read.lineOffset1, 9);  // the old form has none
    EXPECT_EQ(read.breakCharacters.flags, c.flags);
  }
}

TEST(ModelProperties, ADamagedRecordLeavesTheRecordAsItWas) {
  PreferenceVersionScope preferences(11);
  Archive out;
  out << Changed();
  // The cuts fall before the first byte, after five integers, and 14 bytes into the box numbering,
  // which starts at byte 136. By the last cut many changed values have been available, so the
  // comparison below shows that a failed read hands none of them on.
  for (int cut : {0, 20, 150}) {
    SCOPED_TRACE(cut);
    Archive in(out.Data().left(cut));
    ModelProperties read;
    EXPECT_THROW(in >> read, ArchiveError);
    EXPECT_EQ(read, ModelProperties());
  }
}

TEST(BoxNumberingFormat, LettersRepeatTheFirstLetterPerRoundOfTheAlphabet) {
  BoxNumberingFormat format;
  // The style of a new format is not one of the letter styles, and the result is then empty.
  EXPECT_EQ(format.ToLetters(3), "");
  format.style = BoxNumberingFormat::kCapitalLetters;
  // The last letter is the remainder and each full round of 26 puts one more first letter in
  // front. 28 is one round and the second letter, AB; 53 is two rounds and the first letter, AAA,
  // not BA as in spreadsheet columns.
  const std::pair<int, const char*> capitals[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {53, "AAA"}};
  for (const auto& [n, letters] : capitals) EXPECT_EQ(format.ToLetters(n), letters) << n;
  format.style = BoxNumberingFormat::kSmallLetters;
  EXPECT_EQ(format.ToLetters(30), "ad");
}

}  // namespace
}  // namespace vorrel
