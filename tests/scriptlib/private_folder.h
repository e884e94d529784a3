#pragma once

// A test's own temporary folder and its files, named as the conversion
// library takes paths.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace scrib::test {

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // A path in the private folder, as the library takes it.
  std::string Path(const char* name) const {
    return (m_dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
  }

  void WriteFile(const char* name, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(Path(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QByteArray ReadFile(const char* name) const {
    QFile file(QString::fromStdString(Path(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  bool Exists(const char* name) const { return QFile::exists(QString::fromStdString(Path(name))); }

  QTemporaryDir m_dir;
};

}  // namespace scrib::test
