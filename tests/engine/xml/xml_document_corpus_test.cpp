// Replays the fuzzing seed corpus of the XML document reader: every seed,
// a document or not, reads into a context without a controller, which keeps
// its per-layer arrays parallel and its records without boxes; what a seed
// read builds into a document that writes itself again.
#include "engine/xml/xml_document_io.h"

#include "engine/view/view_controller.h"
#include "engine/xml/xml_import_steps.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(XmlDocumentCorpus, EverySeedReadsIntoAContext) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/xml_document")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 11) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    XmlDocumentIO io;
    io.ImportXmlText(file.readAll());
    const std::size_t layers = static_cast<std::size_t>(io.GetLayerCount());
    EXPECT_EQ(io.GetOrientations().size(), layers);
    EXPECT_EQ(io.GetTitles().size(), layers);
    EXPECT_EQ(io.GetLineTables().size(), layers);
    EXPECT_EQ(io.GetFreeBoxTables().size(), layers);
    EXPECT_EQ(io.GetFreeLineTables().size(), layers);
    for (const auto& table : io.GetBoxTables())
      for (const XmlBoxRecord& record : table->Records()) EXPECT_EQ(record.box, nullptr);
    if (!io.WasRead() || layers != 1) continue;
    ViewController controller;
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    EXPECT_EQ(ApplyImportedXml(io, controller, nullptr), 1);
    EXPECT_FALSE(XmlDocumentIO().ExportXmlText(&controller).isEmpty());
  }
}

}  // namespace
}  // namespace vorrel
