#pragma once

// One fuzz input as a comma-separated file opened into a new document: it
// is read, split into layers by a LAYER column when it has one, built and
// linked. Whatever it holds, the document keeps at least one layer, and a
// LAYER column never gives more layers than the file has rows. Shared by the
// fuzz target and the test that replays its seed corpus.

#include "engine/document/zorb_doc.h"
#include "engine/model/layer_list.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace vorrel::fuzz {

inline void CheckCsvImport(bool condition) {
  if (!condition) std::abort();
}

inline void ImportCsvBytes(const QByteArray& bytes) {
  static QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("input.csv"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
  }
  CZorbDoc document;
  document.OnNewDocument();
  document.ImportCsvFile(path, nullptr);
  const int layers = document.GetLayers().GetLayerCount();
  CheckCsvImport(layers >= 1);
  CheckCsvImport(layers <= 1 + bytes.count('\n') + bytes.count('\r'));
}

}  // namespace vorrel::fuzz
