#pragma once

// Replays a fuzz target's seed corpus (fuzz/corpus/<name>) in a private folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_config.h"

namespace scrib::test {

// Calls run(folder, bytes, size) for every seed; name it in failures with SCOPED_TRACE.
template <typename Run>
void ReplaySeedCorpus(const char* name, Run run) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/")) + QLatin1String(name));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 10) << corpus.absolutePath().toStdString();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    QFile seed(corpus.filePath(file));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray bytes = seed.readAll();
    run(std::filesystem::path(folder.path().toStdString()), reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
  }
}

}  // namespace scrib::test
