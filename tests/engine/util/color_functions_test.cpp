#include "engine/util/color_functions.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 RGB(quint32 r, quint32 g, quint32 b) { return r | (g << 8) | (b << 16); }

}  // namespace

TEST(ColorToHexString, WritesUpperCaseHashRrGgBb) {
  EXPECT_EQ(vorrel::ColorToHexString(RGB(255, 0, 128)), QStringLiteral("#FF0080"));
  EXPECT_EQ(vorrel::ColorToHexString(0), QStringLiteral("#000000"));
  EXPECT_EQ(vorrel::ColorToHexString(RGB(10, 11, 171)), QStringLiteral("#0A0BAB"));
  // The high byte (a colour button's "automatic" marker) is no colour component.
  EXPECT_EQ(vorrel::ColorToHexString(0xff000000u | RGB(1, 2, 3)), QStringLiteral("#010203"));
}

TEST(ColorFromHexString, ReadsPairsAfterTheFirstCharacter) {
  const struct {
    const char* text;
    quint32 color;
  } cases[] = {
      {"#FF0080", RGB(255, 0, 128)},
      {"xFF0080", RGB(255, 0, 128)},  // whatever the first character is
      {"#ff00aB", RGB(255, 0, 171)},
      {"#FF00", RGB(255, 0, 0)},  // too short: blue 0
      {"#F", RGB(15, 0, 0)},
      {"#", 0},
      {"", 0},
      {"#GG8010", RGB(0, 128, 16)},  // a pair without digits gives 0
      {"#8G0102", RGB(8, 1, 2)},     // reading stops at the first non-digit
      {"FF0080", RGB(240, 8, 0)},    // no hash: the pairs start one character late
      {"#0x1020", RGB(0, 16, 32)},
      {"#-1 2 3", RGB(255, 2, 3)},  // the low byte of what the conversion gives
      {"#FF0080FF", RGB(255, 0, 128)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vorrel::ColorFromHexString(QString::fromLatin1(c.text)), c.color) << c.text;
  }
}

TEST(ColorFromHexString, RoundTripsEveryWrittenColour) {
  for (quint32 color : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 128, 254), RGB(0x12, 0x34, 0x56)}) {
    EXPECT_EQ(vorrel::ColorFromHexString(vorrel::ColorToHexString(color)), color);
  }
}

TEST(IsBlackColorString, IsOneOnlyForTextsThatReadAsBlack) {
  EXPECT_EQ(vorrel::IsBlackColorString(QStringLiteral("#000000")), 1);
  EXPECT_EQ(vorrel::IsBlackColorString(QString()), 1);
  EXPECT_EQ(vorrel::IsBlackColorString(QStringLiteral("#000001")), 0);
  EXPECT_EQ(vorrel::IsBlackColorString(QStringLiteral("#FFFFFF")), 0);
}
