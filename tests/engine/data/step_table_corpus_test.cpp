// Replays the fuzzing seed corpora of the step-table and workbook readers:
// every seed is read without harm, and the sound seeds read as expected.
#include "engine/data/legacy_workbook_reader.h"
#include "engine/data/record_table.h"
#include "engine/data/sheet.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

QByteArray ReadSeed(const QDir& corpus, const QString& name) {
  QFile file(corpus.filePath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StepTableCorpus, EverySeedParsesWithoutHarm) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/step_table")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 3) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    RecordTable table;
    EXPECT_EQ(table.ParseCsv(corpus.filePath(name), QString()), 1);
    EXPECT_GE(table.GetRecords().GetCount(), 2);
  }
}

TEST(WorkbookReaderCorpus, SoundSeedsReadAndDamagedOnesAreRefused) {
  LegacyWorkbookHelper::Current().program = QStringLiteral(VORREL_XLS_READER);
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/workbook_reader")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 3) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    Sheet sheet;
    const QByteArray bytes = ReadSeed(corpus, name);
    const bool legacy = IsLegacyWorkbook(bytes);
    EXPECT_EQ(legacy, name.endsWith(QStringLiteral(".xls")));
    // Seeds of the helper's answer form go to its check alone.
    const bool answer = name.endsWith(QStringLiteral(".answer"));
    const bool read = legacy   ? ReadLegacyWorkbook(corpus.filePath(name), sheet)
                      : answer ? ParseLegacyWorkbookAnswer(bytes, sheet)
                               : ReadXlsxWorkbook(bytes, sheet);
    EXPECT_EQ(read, name.startsWith(QStringLiteral("steps.")));
    if (!read) continue;
    EXPECT_EQ(sheet.GetSheetName(1), QStringLiteral("Steps"));
    EXPECT_EQ(sheet.GetCellText(2, 2), QStringLiteral("Go"));
    EXPECT_EQ(sheet.GetCellNumber(2, 4), 0.5);
    // A legacy workbook gives no number formats.
    EXPECT_EQ(sheet.GetCellFormat(2, 4), legacy || answer ? QStringLiteral("General") : QStringLiteral("0%"));
  }
}

}  // namespace
}  // namespace vorrel
