#pragma once

// One fuzz input as the two work files of a dBase conversion: the first four
// bytes (little-endian) give the length of the box file, the rest is the link
// file. They are read back into a tree and written as script: the script
// always starts with the heading lines, no more boxes are made than the box
// file has room for, and the work folder goes with the converter. Shared by
// the fuzz target and the test that replays its seed corpus.

#include "engine/model/dbase_converter.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace vorrel::fuzz {

inline void CheckWorkFiles(bool condition) {
  if (!condition) std::abort();
}

inline void ReadDbaseWorkFiles(const QByteArray& bytes) {
  qint64 split = 0;
  if (bytes.size() >= 4) split = qFromLittleEndian<quint32>(bytes.constData());
  const QByteArray rest = bytes.mid(4);
  split = std::clamp<qint64>(split, 0, rest.size());
  QString folder;
  {
    DbaseConverter converter(QStringLiteral("/nowhere/table.dbf"));
    folder = converter.GetWorkFolder();
    CheckWorkFiles(!folder.isEmpty());
    for (const auto& [path, content] : {std::pair{converter.GetBoxFilePath(), rest.left(split)},
                                        std::pair{converter.GetLinkFilePath(), rest.mid(split)}}) {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) std::abort();
      file.write(content);
    }
    converter.ReadBoxFile();
    converter.ReadLinkFile();
    CheckWorkFiles(converter.GetBoxCount() <= split / 24);
    CheckWorkFiles(converter.BuildScript().startsWith(QStringLiteral("Title\r\n\r\n[BYLINE]\r\n[HEAD]\r\n")));
  }
  CheckWorkFiles(!QFileInfo::exists(folder));
}

}  // namespace vorrel::fuzz
