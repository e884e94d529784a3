#pragma once

// Takes the pages the desktop would open while it lives, so that no browser
// starts and a test can count them.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vorrel::test {

class WalkUrlRecorder : public QObject {
  Q_OBJECT

 public:
  WalkUrlRecorder() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~WalkUrlRecorder() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

 public slots:
  void Open(const QUrl& url) { opened.append(url.toString()); }

 public:
  QStringList opened;

 private:
  static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
};

}  // namespace vorrel::test
