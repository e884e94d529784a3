#include "engine/platform/whole_file_read.h"

#include "support/temp_config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vorrel {
namespace {

// Bytes that show a piece read twice, left out or read out of place.
QByteArray Numbered(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4099) & 0xFF);
  return bytes;
}

// Small files through readAll, large ones through the buffer of large
// pages; from the start and from a position inside.
TEST(WholeFileRead, GivesTheRestOfTheFileFromItsPosition) {
  const QString folder = test::IsolatedRoot() + "/whole-file-read";
  QDir().mkpath(folder);
  struct Case {
    qsizetype size;
    qint64 from;
  };
  for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{100, 40}, Case{9 * 1024 * 1024 + 13, 0},
                        Case{9 * 1024 * 1024 + 13, 5000}, Case{4 * 1024 * 1024, 1}}) {
    SCOPED_TRACE(QStringLiteral("%1 bytes from %2").arg(c.size).arg(c.from).toStdString());
    const QString path = folder + "/file.bin";
    const QByteArray bytes = Numbered(c.size);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), c.size);
    out.close();
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(in.seek(c.from));
    EXPECT_EQ(ReadWholeFile(in), bytes.mid(c.from));
    EXPECT_TRUE(in.atEnd());
  }
}

}  // namespace
}  // namespace vorrel
