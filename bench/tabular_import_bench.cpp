// Imports of File Open with the real layout: a comma-separated step table of
// 10,000 rows over 10 layers with 1,000 links between the layers, the link
// pass alone for growing numbers of links (it should grow in step with
// them), a dBase conversion's work files of 8,000 boxes (the library's
// limit) read and made a diagram, and the whole dBase import of a keyed
// table of 2,000 records through the built library (goal: under 1 s).

#include "gui_benchmark_main.h"
#include "keyed_dbase_table.h"

#include "engine/platform/program_directory.h"

#include "engine/data/record_table.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/dbase_converter.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

using namespace vorrel;

// Each layer a binary tree of its rows; every tenth row links to the row of
// the same number in the next layer.
QString GenerateLayeredTable(int layers, int rowsPerLayer) {
  QString text = QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Layer\"\r\n");
  for (int l = 0; l < layers; ++l) {
    const QString layer = QStringLiteral("L%1").arg(l);
    const QString next = QStringLiteral("L%1").arg((l + 1) % layers);
    for (int i = 0; i < rowsPerLayer; ++i) {
      const QString options =
          i % 10 == 0 ? QStringLiteral("(LINKTO=X%1_%2:%3)%3S%2").arg(l).arg(i).arg(next) : QStringLiteral("NONE");
      text += QStringLiteral("\"%1S%2\",\"Box %2 of %1.\",\"%3\",\"%4\",\"%1\"\r\n")
                  .arg(layer)
                  .arg(i)
                  .arg(i == 0 ? QStringLiteral("NONE") : QStringLiteral("%1S%2").arg(layer).arg((i - 1) / 2), options);
    }
  }
  return text;
}

QString WriteTable(const QTemporaryDir& folder, const QString& text) {
  const QString path = QDir(folder.path()).filePath(QStringLiteral("table.csv"));
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text.toUtf8());
  return path;
}

void BM_ImportLayeredCsv(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = WriteTable(folder, GenerateLayeredTable(10, 1000));
  for (auto _ : state) {
    CZorbDoc document;
    document.OnNewDocument();
    benchmark::DoNotOptimize(document.ImportCsvFile(path, nullptr));
  }
}
BENCHMARK(BM_ImportLayeredCsv)->Unit(benchmark::kMillisecond)->Iterations(2);

// The layers are built once; each round writes the links into fresh copies
// of their scripts.
void BM_LinkImportedLayers(benchmark::State& state) {
  const int links = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  // Ten rows per link, so that the layers grow with the links.
  const QString path = WriteTable(folder, GenerateLayeredTable(10, links));
  for (auto _ : state) {
    state.PauseTiming();
    CZorbDoc document;
    document.OnNewDocument();
    QStringList lines;
    QList<QStringList> fields;
    const QString text = QString::fromUtf8([&] {
      QFile file(path);
      file.open(QIODevice::ReadOnly);
      return file.readAll();
    }());
    const int column = CZorbDoc::FindLayerColumn(text, lines, fields);
    std::vector<LinkRecord> records;
    std::vector<ImportedRowEntry> map;
    document.ImportStepTable(path, lines, fields, column, records, map, nullptr);
    state.ResumeTiming();
    document.LinkImportedLayers(records, map);
  }
  state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_LinkImportedLayers)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(2);

QByteArray Number(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}
QByteArray Text(const QByteArray& text) { return Number(static_cast<qint32>(text.size())) + text; }

void BM_DbaseWorkFilesToDiagram(benchmark::State& state) {
  const int count = 8000;
  QByteArray boxes = Text("Version 4.0.1") + Number(0) + Text("Table") + Number(count);
  QByteArray links = Number(count - 1);
  // A tree of fan-out four, as deep as such a tree of 8,000 boxes is.
  std::vector<int> depth(count, 0);
  for (int i = 1; i < count; ++i) depth[static_cast<std::size_t>(i)] = depth[static_cast<std::size_t>((i - 1) / 4)] + 1;
  for (int i = 0; i < count; ++i)
    boxes += Number(0) + Number(0) + Text(QByteArray("Record ") + QByteArray::number(i) + '\0') +
             Number(depth[static_cast<std::size_t>(i)]) + Text("-") + Number(0);
  for (int i = 1; i < count; ++i) links += Number((i - 1) / 4) + Number(i) + Number(0) + Text("");
  for (auto _ : state) {
    CZorbDoc document;
    document.OnNewDocument();
    DbaseConverter converter(QStringLiteral("/nowhere/table.dbf"));
    for (const auto& [file, bytes] :
         {std::pair{converter.GetBoxFilePath(), boxes}, std::pair{converter.GetLinkFilePath(), links}}) {
      QFile out(file);
      out.open(QIODevice::WriteOnly);
      out.write(bytes);
    }
    converter.ReadBoxFile();
    converter.ReadLinkFile();
    document.GetViewController().SetScriptAndApply(converter.BuildScript());
    benchmark::DoNotOptimize(document.GetCurrentModel()->GetBoxList()->GetCount());
  }
}
BENCHMARK(BM_DbaseWorkFilesToDiagram)->Unit(benchmark::kMillisecond)->Iterations(3);

// The library's call, its work files read, the tree written as script and
// the diagram built from it.
void BM_ImportKeyedDbaseTable(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("table.dbf"));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const std::string bytes = vorrel::bench::KeyedDbaseTable();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  SetProgramDirectory(QStringLiteral(SCRIB32_FOLDER));
  for (auto _ : state) {
    CZorbDoc document;
    document.OnNewDocument();
    document.ImportDbaseFile(path, nullptr);
    benchmark::DoNotOptimize(document.GetCurrentModel()->GetBoxList()->GetCount());
  }
  state.counters["boxes"] = [&] {
    CZorbDoc document;
    document.OnNewDocument();
    document.ImportDbaseFile(path, nullptr);
    return static_cast<double>(document.GetCurrentModel()->GetBoxList()->GetCount());
  }();
}
BENCHMARK(BM_ImportKeyedDbaseTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
