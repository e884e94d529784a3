#pragma once

// A print device for plain text that prints nothing: it keeps the text drawn
// on each page, on a recording context of a given page size measured with
// fixed metrics (8 pixels a character, 16 a line).

#include "engine/platform/recording_dc.h"
#include "engine/util/plain_text_printing.h"

#include <QStringList>

namespace vorrel::test {

class RecordingPrintDevice : public PlainTextPrintDevice {
 public:
  explicit RecordingPrintDevice(Size page = {800, 160}) : m_dc(Size(96, 96), Rect(0, 0, page.cx, page.cy), true) {}

  bool StartDoc(const QString& name) override {
    docName = name;
    return true;
  }
  CDC& GetDC() override { return m_dc; }
  bool StartPage() override {
    m_dc.Clear();
    return true;
  }
  bool EndPage() override {
    QString text;
    for (const DrawRecord& record : m_dc.Records())
      if (record.op == DrawOp::DrawText) text += record.text;
    pages.append(text);
    fonts.push_back(m_dc.GetCurrentFont());
    return failEndPage != pages.size();
  }
  void EndDoc() override { ended = true; }
  void AbortDoc() override { aborted = true; }

  QString docName;
  QStringList pages;
  std::vector<Font> fonts;
  bool ended = false;
  bool aborted = false;
  // The page whose end fails (1 for the first); 0 for none.
  qsizetype failEndPage = 0;

 private:
  RecordingDC m_dc;
};

}  // namespace vorrel::test
