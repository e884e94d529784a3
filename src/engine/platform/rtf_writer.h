#pragma once

// Writes a QTextDocument as the rich text that box and line texts are stored
// in, in the subset RtfReader reads back to the same runs and paragraphs.

class QByteArray;
class QTextDocument;

namespace vorrel {

class RtfWriter {
 public:
  // A font table and a colour table, then each paragraph with its alignment
  // and its character runs; every character outside printable ASCII as a
  // Unicode escape with "?" for readers without Unicode.
  static QByteArray Write(const QTextDocument& document);
};

}  // namespace vorrel
