#pragma once

// The tips of the day: "Tips.tip" beside the program, read as UTF-8 lines.
// A line that starts with a blank, a tab, a line end or ";" (a comment) is
// no tip. Where the reading stopped is a byte offset that is kept under the
// application's "Settings" key between runs.

#include <QFile>
#include <QString>

namespace vorrel {

class TipsFile {
 public:
  // Lines longer than this are read in pieces.
  static constexpr qint64 kMaxLineLength = 1000;

  enum class ReadResult {
    kTip,           // the next tip was read
    kRewindFailed,  // the end was reached and the file could not be rewound
    kNoTip,         // a whole pass through the file found no tip
  };

  bool Open(const QString& path);
  bool IsOpen() const { return m_file.isOpen(); }
  bool Seek(qint64 position);
  qint64 GetPosition() const { return m_file.isOpen() ? m_file.pos() : 0; }

  // Reads on from the current place, starting again at the top at the end.
  // The tip keeps its line feed.
  ReadResult ReadNextTip(QString& tip);

  // The stored position under applicationKey + "\Settings"; 0 without one.
  static qint64 LoadStoredPosition(const QString& applicationKey);
  static void StorePosition(const QString& applicationKey, qint64 position);

 private:
  QFile m_file;
};

}  // namespace vorrel
