/*
 * Checks the byte layout and the reading rules of the preference block: a header of 64 32-bit
 * slots, then sections at the positions that the header gives. The PreferenceBlock cases use
 * simple runs of numbers as sections, while the ViewAppearance cases send real preference groups
 * through the same format. Slot 0 holds the file version and slot 1 the preference version. The
 * file version in effect is global, so cases that depend on it pin it with a FileVersionGuard.
 */
#include "engine/app/object_defaults_image.h"

#include "engine/app/preference_store.h"
#include "engine/app/stored_log_font.h"
#include "engine/platform/archive.h"
#include "engine/util/preferences.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <map>

using vorrel::Archive;
using vorrel::ArchiveError;
using vorrel::PreferenceBlockSection;
using vorrel::test::FileVersionGuard;

namespace {

// Sections that each hold a run of 32-bit numbers; reading replaces the run.
struct NumberSections {
  std::map<int, std::vector<qint32>> values;

  std::vector<PreferenceBlockSection> Sections() {
    std::vector<PreferenceBlockSection> sections;
    for (auto& [slot, run] : values) {
      // Map nodes do not move, so this pointer stays good as long as this object lives and keeps
      // the entry. The sections must not outlive it.
      std::vector<qint32>* target = &run;
      sections.push_back({slot,
                          [target](Archive& ar) {
                            ar.WriteInt32(static_cast<qint32>(target->size()));
                            for (qint32 v : *target) ar.WriteInt32(v);
                          },
                          [target](Archive& ar) -> std::function<void()> {
                            const qint32 n = ar.ReadInt32();
                            ar.CheckCount(n, 4);
                            std::vector<qint32> read;
                            for (qint32 i = 0; i < n; ++i) read.push_back(ar.ReadInt32());
                            // Reading only gathers the numbers and hands back the step that stores
                            // them. The caller can run these steps once every section has been
                            // read, so a fault in a later section leaves the earlier targets
                            // untouched.
                            return [target, read] { *target = read; };
                          }});
    }
    return sections;
  }
};

QByteArray Header(std::map<int, qint32> slotValues) {
  Archive ar;
  // A slot that is not in the map gets -1, the mark of an absent section.
  for (int i = 0; i < vorrel::kPreferenceBlockSlots; ++i) ar.WriteInt32(slotValues.count(i) ? slotValues[i] : -1);
  return ar.Data();
}

QByteArray Numbers(std::initializer_list<qint32> values) {
  Archive ar;
  for (qint32 v : values) ar.WriteInt32(v);
  return ar.Data();
}

}  // namespace

TEST(PreferenceBlock, WritesTheHeaderWithStreamPositionsThenTheSectionsInSlotOrder) {
  FileVersionGuard version(6335);
  NumberSections numbers;
  numbers.values = {{5, {7}}, {3, {1, 2}}};
  Archive ar;
  ar.WriteInt32(0x11111111);  // the block starts after something else
  WritePreferenceBlock(ar, 11, numbers.Sections());

  QByteArray expected = Numbers({0x11111111});
  // Positions count from the start of the stream, not of the block. Slot 3 begins at 4 + 256 =
  // 260; its count and two numbers take 12 bytes, which puts slot 5 at 272.
  expected += Header({{0, 6335}, {1, 11}, {3, 4 + 256}, {5, 4 + 256 + 12}});
  expected += Numbers({2, 1, 2});
  expected += Numbers({1, 7});
  EXPECT_EQ(ar.Data().toHex(), expected.toHex());
  EXPECT_EQ(ar.GetPosition(), ar.GetLength());
}

TEST(PreferenceBlock, ReadsPresentSectionsAndLeavesAbsentOnes) {
  FileVersionGuard version(6335);
  NumberSections written;
  written.values = {{3, {1}}, {5, {2}}, {6, {3}}, {9, {4}}};
  Archive out;
  WritePreferenceBlock(out, 11, written.Sections());
  QByteArray data = out.Data();
  // Slot 5 marked absent; slot 9 is a section this reader does not know.
  Archive header(data);
  header.Seek(5 * 4);
  // The four sections take 8 bytes each from 256 on, so this is 264. Slot 6 follows at 272 and
  // ends at 280, the final position checked below.
  const qint32 slot5 = header.ReadInt32();
  Archive edit;
  edit.WriteBytes(data);
  edit.Seek(5 * 4);
  edit.WriteInt32(-1);
  edit.Seek(0);
  // Differs from the 6335 set below, so the check at the end can tell that the version came from
  // the block.
  edit.WriteInt32(6320);

  NumberSections target;
  target.values = {{3, {9}}, {5, {9}}, {6, {9}}};
  vorrel::SetFileVersion(6335);
  qint32 preferenceVersion = 0;
  Archive in(edit.Data());
  ReadPreferenceBlock(in, preferenceVersion, target.Sections());
  EXPECT_EQ(target.values[3], std::vector<qint32>{1});
  EXPECT_EQ(target.values[5], std::vector<qint32>{9});
  EXPECT_EQ(target.values[6], std::vector<qint32>{3});
  EXPECT_EQ(preferenceVersion, 11);
  // The version that wrote the block stays in effect for later readers.
  EXPECT_EQ(vorrel::GetFileVersion(), 6320);
  // Reading ended after the last section read, slot 6.
  EXPECT_EQ(in.GetPosition(), slot5 + 8 + 8);
}

TEST(PreferenceBlock, KeepsTheVersionsWhereTheSlotsSayNone) {
  FileVersionGuard version(6300);
  Archive in(Header({}));
  qint32 preferenceVersion = 7;
  ReadPreferenceBlock(in, preferenceVersion, {});
  EXPECT_EQ(preferenceVersion, 7);
  EXPECT_EQ(vorrel::GetFileVersion(), 6300);
  EXPECT_EQ(in.GetPosition(), 256);
}

TEST(PreferenceBlock, ADamagedBlockChangesNothing) {
  FileVersionGuard version(6300);
  NumberSections target;
  target.values = {{3, {9}}, {4, {9}}};
  // In the last row slot 3 is whole, with the count 1 and the value 5, but slot 4 announces 99
  // numbers where the data ends. Slot 3 must still hold 9 afterwards, although it could be read.
  const struct {
    const char* what;
    QByteArray data;
  } cases[] = {
      {"short header", Header({{0, 6320}}).left(100)},
      {"offset past the end", Header({{0, 6320}, {1, 11}, {3, 256}, {4, 5000}}) + Numbers({1, 5})},
      {"negative offset", Header({{0, 6320}, {1, 11}, {3, -8}})},
      {"count beyond the data", Header({{0, 6320}, {1, 11}, {3, 256}, {4, 264}}) + Numbers({1, 5, 99})},
  };
  for (const auto& c : cases) {
    qint32 preferenceVersion = 7;
    Archive in(c.data);
    EXPECT_THROW(ReadPreferenceBlock(in, preferenceVersion, target.Sections()), ArchiveError) << c.what;
    EXPECT_EQ(target.values[3], std::vector<qint32>{9}) << c.what;
    EXPECT_EQ(target.values[4], std::vector<qint32>{9}) << c.what;
    EXPECT_EQ(preferenceVersion, 7) << c.what;
    EXPECT_EQ(vorrel::GetFileVersion(), 6300) << c.what;
  }
}

TEST(ViewAppearance, BlockHoldsTheEditorGridNotesAndAnalysisGroups) {
  FileVersionGuard version(6335);
  vorrel::Preferences p;
  vorrel::PreferenceStore(p).SetDefaults();
  p.editor.assignStartStop = 0;
  p.editor.backgroundColor = 12;
  p.grid.fontColor = 3;
  p.notes.font.SetFaceName("Courier New");
  p.analysis.delay = 33;
  Archive ar;
  WriteViewAppearance(ar, p, 10);

  // The editor group is four numbers and a 92-byte font, 108 bytes in all; grid and notes are two
  // numbers and a font, 100 each. That puts the groups at 256, 364, 464 and 564.
  QByteArray expected = Header({{0, 6335}, {1, 10}, {12, 256}, {13, 256 + 108}, {14, 256 + 208}, {15, 256 + 308}});
  expected += Numbers({0, 1, 12, 40}) + vorrel::LogFontToBytes(p.editor.font);
  expected += Numbers({47, 3}) + vorrel::LogFontToBytes(p.grid.font);
  expected += Numbers({47, 40}) + vorrel::LogFontToBytes(p.notes.font);
  expected += Numbers({8, 28, 33});
  EXPECT_EQ(ar.Data().toHex(), expected.toHex());

  vorrel::Preferences read;
  // The block holds three numbers of the analysis group. Its other fields compare equal below
  // because both records start from the same defaults.
  vorrel::PreferenceStore(read).SetDefaults();
  qint32 preferenceVersion = 0;
  Archive in(ar.Data());
  ReadViewAppearance(in, read, preferenceVersion);
  EXPECT_EQ(read.editor, p.editor);
  EXPECT_EQ(read.grid, p.grid);
  EXPECT_EQ(read.notes, p.notes);
  EXPECT_EQ(read.analysis, p.analysis);
  EXPECT_EQ(preferenceVersion, 10);
}

TEST(ViewAppearance, MalformedFontsAndDelaysKeepTheValuesInPlace) {
  vorrel::Preferences p;
  vorrel::PreferenceStore(p).SetDefaults();
  QByteArray badFont = vorrel::LogFontToBytes(p.grid.font);
  // The face name fills bytes 28 to 91; without a zero among them the font is malformed.
  for (int i = 28; i < 92; ++i) badFont[i] = 'A';  // a face name without its end
  QByteArray data = Header({{12, 256}, {13, 256 + 108}, {15, 256 + 108 + 100}}) + Numbers({1, 1, 5, 6}) + badFont +
                    Numbers({9, 10}) + badFont + Numbers({1, 2, -5});
  Archive in(data);
  qint32 preferenceVersion = 0;
  // One saved font serves both font checks below, which relies on editor and grid having the same
  // default font.
  const vorrel::LogFont font = p.grid.font;
  // A bad font or delay does not stop the reading: the numbers around it are taken, and only the
  // bad value keeps what was there.
  ReadViewAppearance(in, p, preferenceVersion);
  EXPECT_EQ(p.editor.backgroundColor, 5);
  EXPECT_EQ(p.editor.font, font);
  EXPECT_EQ(p.grid.backgroundColor, 9);
  EXPECT_EQ(p.grid.font, font);
  EXPECT_EQ(p.analysis.boxColor, 1);
  EXPECT_EQ(p.analysis.delay, 20);
}
