// Replays the fuzzing seed corpus of the comma-separated import: every seed
// opens into a document without harm, and the sound seeds give their layers.
#include "../../../fuzz/csv_import_fuzz_input.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(CsvImportCorpus, EverySeedOpensWithoutHarm) {
  using namespace vorrel;
  ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/csv_import")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 4) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    vorrel::fuzz::ImportCsvBytes(file.readAll());
  }
  CZorbDoc document;
  document.OnNewDocument();
  ASSERT_EQ(document.ImportCsvFile(corpus.filePath(QStringLiteral("layers.csv")), nullptr), 1);
  EXPECT_EQ(document.GetLayers().GetLayerCount(), 3);
  ViewController::SetLayoutRunner(nullptr);
}
