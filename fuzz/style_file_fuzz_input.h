#pragma once

// One fuzz input as the style file of an old release file: the bytes are
// written as "old.sty" into the given folder and imported onto a layer built
// from a small script with boxes, labels and lines. Shared by the fuzz
// target and the test that replays its seed corpus.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/style_file_import.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace vorrel::fuzz {

inline void ImportStyleFileBytes(const QByteArray& bytes, const QString& folder) {
  static const QString kScript =
      QStringLiteral("Title\r\n\r\nBoss\\\r\n\tFirst.\r\n\tSecond.\r\nCheck?\r\n\t(No)\r\n\t(Yes) Ship.\r\nLast.\r\n");
  {
    QFile file(folder + QStringLiteral("/old.sty"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
  }
  LayerList document;
  DiagramModel* layer = document.AddLayer();
  layer->SetScriptText(kScript);
  layer->CompileScript();
  StyleFileImport import(folder + QStringLiteral("/old.vrl"), layer);
  if (import.GetStatus() != StyleFileImport::kOk) std::abort();
  import.Run();
  for (ListElement* e = layer->GetBoxList()->GetFirst(); e; e = e->GetNext()) {
    const Size half = static_cast<Box*>(e)->GetHalfSize();
    if (half.cx > 300 || half.cy > 300) std::abort();
  }
}

}  // namespace vorrel::fuzz
