// Replays the converters' fuzzing seed corpus (the small files the tests
// make): every seed converts or is refused, and leaves no memory behind.
#include "../../fuzz/source_convert_fuzz_input.h"
#include "seed_corpus.h"
#include "source_files.h"
#include "support/temp_config.h"

#include <QDir>

namespace scrib::test {

// Feeds each stored seed to RunSourceInput and requires that no tracked memory block is left after
// it. A seed is one byte that selects the source format, followed by the bytes of the source
// itself. The second test, disabled in normal runs, builds such seeds from tables, sheets and
// documents made in memory and writes them into the folder that the first one replays.
TEST(SourceConvertCorpus, RunsEverySeed) {
  ReplaySeedCorpus("source_convert",
                   [](const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
                     scrib::fuzz::RunSourceInput(folder, data, size);
                     EXPECT_EQ(TrackedBlockCount(), 0);
                   });
  // The settings are global and outlive this test, so they go back to their defaults for the tests
  // after it.
  g_settings = ConversionSettings{};
}

// Writes the seed corpus from the test's own source files; run by hand with
// --gtest_also_run_disabled_tests when the writers change.
TEST(SourceConvertCorpus, DISABLED_WriteSeeds) {
  DbaseTable keyed;
  keyed.Field("VORREL", 'C', 3).Field("NAME", 'C', 10).Field("COST", 'N', 6, 2);
  keyed.Record({"1", "Order", "1.00"}).Record({"11", "{*x}", "2"}).Record({"2", "#y", " "}, true);
  DbaseTable listing;
  listing.Field("B", 'N', 5, 2).Field("A", 'C', 4).Record({"1", "x"});
  LotusSheetFile outline;
  outline.Label(0, 0, "{*KEY}").Label(1, 0, "Name").Label(0, 1, "1").Label(1, 1, "a").Label(0, 2, "11");
  outline.Number(1, 2, 0.125, 0x32).Label(2, 2, "?");
  LotusSheetFile ranged;
  ranged.Name("VORREL", 1, 1, 2, 2).Window(0x22).Number(1, 1, 1234.5).Integer(2, 1, 7, 0x71);
  BiffSheetFile excel;
  excel.Name("VORREL", 0, 4, 0, 3).Rk(0, 0, 0x3FF80001u).StringFormula(2, 1, "s").Label(2, 2, "t");
  BiffSheetFile old(true);
  old.Integer(0, 0, 1).Label(1, 1, "x");
  // The bytes include zeros, so the length is taken from the array and not from the text; the
  // minus 1 drops only the literal's own terminator.
  static const char kWordPerfect[] = "A\xA9Z\xD0\x04xx\x04\xD0\xC0\x03\x01\xC0\xD8\x01\x00\x00\x02\xD8\r";
  const struct {
    const char* name;
    char format;
    QByteArray bytes;
  } seeds[] = {
      {"01_dbase_keyed", 6, keyed.Bytes()},
      {"02_dbase_listing", 6, listing.Bytes()},
      {"03_lotus_outline", 1, outline.Bytes()},
      {"04_lotus_range", 1, ranged.Bytes()},
      {"05_excel", 8, excel.Bytes()},
      {"06_excel_biff2", 8, old.Bytes()},
      {"07_wordperfect", 3, WordPerfectDocument(QByteArray(kWordPerfect, sizeof kWordPerfect - 1))},
      {"08_word", 2, WordDocument("Total\r\nNext\x0bLast")},
      {"09_prose", 7, "INTRODUCTION\n\nIs this what we want. We ship it.\nTHE END\n"},
      {"10_translation", 9, "65 Alpha\nb beta\\t\\\\\n1 \\c\n"},
      {"11_automatic_other", 5, QByteArray("\x01\x02\x03Go on.\n", 10)},
      {"12_automatic_dbase", 5, keyed.Bytes()},
  };
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/source_convert")));
  ASSERT_TRUE(QDir().mkpath(corpus.path()));
  for (const auto& seed : seeds) {
    QFile file(corpus.filePath(QLatin1String(seed.name)));
    // Opening for writing empties an existing seed of the same name, so a second run replaces it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The format goes in as a raw byte, not a digit: the keyed table is stored once behind 6 and
    // once behind 5.
    file.write(QByteArray(1, seed.format) + seed.bytes);
  }
}

}  // namespace scrib::test
