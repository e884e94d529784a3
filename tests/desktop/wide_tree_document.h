#pragma once

// The document the desktop tests open in zorb, pell and the control's
// container to see where each shows it first.

#include "engine/document/zorb_doc.h"
#include "engine/model/view_zoom.h"
#include "engine/view/view_controller.h"

#include <QString>

namespace vorrel::test {

// A wide tree at 150 %: a red root over a row of green children far wider
// than the screen, so that the root sits far from the diagram's left edge.
// True when written.
inline bool WriteWideTreeDocument(const QString& path) {
  QString script = QStringLiteral("Wide tree\r\n\r\n[COLOR = RED]\r\nRoot.\r\n[COLOR = GREEN]\r\n");
  for (int i = 1; i <= 24; ++i) script += QStringLiteral("\tChild number %1.\r\n").arg(i);
  CZorbDoc document;
  document.OnNewDocument();
  document.GetViewController().SetScriptAndApply(script);
  document.GetViewController().GetZoom().SetPercent(150);
  return document.OnSaveDocument(path);
}

}  // namespace vorrel::test
