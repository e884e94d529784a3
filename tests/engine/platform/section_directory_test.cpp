/*
 * Tests FileSectionDirectory, a table of 32-bit entries that mostly hold stream positions. The
 * tests write it to an Archive and read it back, check which entries count as sections, and derive
 * from the positions where each section ends.
 */
#include "engine/platform/section_directory.h"

#include "engine/model/layer_stream.h"
#include "engine/platform/archive.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(FileSectionDirectory, IsFiveHundredTwelveBytesOfEntriesInOrder) {
  FileSectionDirectory directory;
  directory.Set(kVersionEntry, 6335);
  directory.Set(kBoxSection, 600);
  directory.Set(kLayerEndEntry, 700);
  Archive ar;
  directory.Write(ar);
  ASSERT_EQ(ar.GetLength(), kDirectorySize);
  Archive in(ar.Data());
  // Entries take four bytes each, so entry n starts at 4 * n. The read after it meets an entry
  // that was never set.
  in.Seek(4 * kBoxSection);
  EXPECT_EQ(in.ReadInt32(), 600);
  EXPECT_EQ(in.ReadInt32(), kAbsentSection);
  in.Seek(0);
  FileSectionDirectory read;
  read.Read(in);
  EXPECT_EQ(read.GetVersion(), 6335);
  EXPECT_EQ(read.Get(kBoxSection), 600);
  EXPECT_EQ(read.GetLayerEnd(), 700);
  EXPECT_FALSE(read.HasNextLayer());

  // One byte too few must throw instead of giving a partly filled directory.
  Archive shortStream(ar.Data().left(kDirectorySize - 1));
  EXPECT_THROW(read.Read(shortStream), ArchiveError);
}

TEST(FileSectionDirectory, OnlyEntriesOfPositionsNameSections) {
  FileSectionDirectory directory;
  // These entries do not name sections, so even a plausible position such as 600 does not make
  // them present.
  for (int entry : {kVersionEntry, kNextLayerEntry, kWriterKindEntry, kLayerEndEntry}) {
    directory.Set(entry, 600);
    EXPECT_FALSE(directory.IsPresent(entry)) << entry;
  }
  directory.Set(kDeploymentTableSection, 600);
  EXPECT_TRUE(directory.IsPresent(kDeploymentTableSection));
  directory.Set(kDeploymentTableSection, -5);
  EXPECT_FALSE(directory.IsPresent(kDeploymentTableSection));
}

TEST(FileSectionDirectory, SectionsEndWhereTheNextBeginsInPositionOrder) {
  FileSectionDirectory directory;
  // A layer at 100: sections 2 (written second) and 5 (written first) share
  // position 612, so the title box section is empty.
  directory.Set(kTitleBoxSection, 612);
  directory.Set(kBoxSection, 612);
  directory.Set(kPageGridSection, 700);
  directory.Set(kFontTableSection, 650);
  directory.Set(kLayerEndEntry, 740);
  // The layer starts at 100 and the stream is 800 long. With 512 bytes of directory, the first
  // section can begin at 612. The last section ends at the layer end, 740.
  const std::vector<SectionSpan> spans = directory.GetSectionSpans(100, 800, GetSectionWriteRank);
  const std::vector<SectionSpan> expected = {{kTitleBoxSection, 612, 612},
                                             {kBoxSection, 612, 650},
                                             {kFontTableSection, 650, 700},
                                             {kPageGridSection, 700, 740}};
  EXPECT_EQ(spans, expected);
}

TEST(FileSectionDirectory, RefusesLayoutsOutsideTheStreamOrTheLayer) {
  struct Case {
    const char* what;
    qint32 section;
    qint32 end;
  };
  // With the same layer at 100, positions must lie between 612 and 800: 801 passes the stream and
  // 611 falls into the directory.
  const Case cases[] = {
      {"end beyond the stream", 612, 801},
      {"end inside the directory", 612, 611},
      {"section inside the directory", 600, 700},
      {"section behind the layer's end", 720, 700},
      {"section before the layer", 40, 700},
  };
  for (const Case& c : cases) {
    FileSectionDirectory directory;
    directory.Set(kBoxSection, c.section);
    directory.Set(kLayerEndEntry, c.end);
    EXPECT_THROW(directory.GetSectionSpans(100, 800, GetSectionWriteRank), ArchiveError) << c.what;
  }
}

}  // namespace
}  // namespace vorrel
