#pragma once

// What the control tests share: a dialog (or another window) that records
// the private messages its controls send, a fixed list of fonts, a notice
// that keeps its messages, and a place for the rendered controls.

#include "engine/platform/message_target.h"
#include "engine/platform/user_notice.h"
#include "windows/widgets/font_description.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <vector>

namespace vorrel::test {

struct RecordedMessage {
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
  friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// A window of the given kind that records the private messages it hears.
template <class Window>
class RecordingWindow : public Window, public MessageTarget {
 public:
  RecordingWindow() { this->resize(400, 300); }
  ~RecordingWindow() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({id, wParam, lParam});
    return 1;
  }
  std::vector<MessageId> Ids() const {
    std::vector<MessageId> ids;
    for (const RecordedMessage& m : messages) ids.push_back(m.id);
    return ids;
  }
  std::vector<RecordedMessage> messages;
};

using RecordingDialog = RecordingWindow<QDialog>;

class RecordingControlNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  QStringList messages;
};

// Arial listed twice (two character sets), a bitmap face with three sizes
// out of order, and faces the lists must leave out.
inline std::vector<AvailableFont> FixedFonts() {
  std::vector<AvailableFont> fonts;
  const auto add = [&fonts](const char* face, quint8 charSet, bool scalable, QList<int> sizes = {}) {
    AvailableFont font;
    font.faceName = QString::fromLatin1(face);
    font.charSet = charSet;
    font.scalable = scalable;
    font.pointSizes = sizes;
    fonts.push_back(font);
  };
  add("Courier New", 0, true);
  add("Arial", 0, true);
  add("Arial", 161, true);
  add("Arial Black", 0, true);
  add("Fixedsys", 0, false, {12, 9, 10, 9});
  add("Mac Roman", 77, true);
  add("@Vertical", 0, true);
  add("Symbol", 2, true);
  return fonts;
}

class FixedFontsScope {
 public:
  FixedFontsScope() { SetAvailableFonts(FixedFonts()); }
  ~FixedFontsScope() { SetAvailableFonts(std::nullopt); }
};

// Keeps a picture of the control beside the test program.
inline void KeepRender(QWidget& control, const QString& name) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
  QDir().mkpath(folder);
  control.grab().toImage().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Posted messages may post further ones: a few rounds deliver them all.
// Shows the window and waits until it has the focus, so that focus changes
// inside it reach its controls.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

inline void ProcessPosted() {
  for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
}

}  // namespace vorrel::test
