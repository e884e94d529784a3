#pragma once

#include "engine/platform/user_notice.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vorrel::test {

// Answers the dialogs' messages: each must be one the test expects, in
// order; any other fails the test.
class ExpectingNotice : public UserNotice {
 public:
  void Expect(const QString& text) { m_expected.append(text); }
  void ShowMessage(const QString& text) override {
    shown.append(text);
    if (m_expected.isEmpty()) {
      ADD_FAILURE() << "unexpected message: " << text.toStdString();
      return;
    }
    EXPECT_EQ(text, m_expected.takeFirst());
  }
  void Beep() override { ++beeps; }
  bool AllShown() const { return m_expected.isEmpty(); }

  QStringList shown;
  int beeps = 0;

 private:
  QStringList m_expected;
};

}  // namespace vorrel::test
