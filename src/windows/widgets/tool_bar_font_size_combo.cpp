/*
 * Converts the text of the size box to twips and back, and fills its list for a given face. Bitmap
 * sizes go in through InsertSize, which keeps the twips as item data and orders the list by it.
 * SetTwipSize compares with the last value set, not with the text, so typed text survives a
 * repeated call. Opening the list and losing focus are handed to the tool bar when there is one.
 */
#include "windows/widgets/tool_bar_font_size_combo.h"

#include "windows/widgets/font_description.h"
#include "windows/widgets/format_tool_bar.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Sizes beyond this read as this: far outside the range, and no overflow.
constexpr int kHugeTwips = 1'000'000'000;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The longest leading part of text that reads as a decimal number.
int NumberLength(const QString& text) {
  int i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  int digits = 0;
  while (i < text.size() && text[i].isDigit()) ++i, ++digits;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && text[i].isDigit()) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    int j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    const int start = j;
    while (j < text.size() && text[j].isDigit()) ++j;
    // The exponent counts only with a digit after it: "1e1" is read whole and gives 200 twips,
    // while "1e" stops after the 1 and GetTwipSize returns -2 for the leftover letter.
    if (j > start) i = j;
  }
  return i;
}

}  // namespace

ToolBarFontSizeCombo::ToolBarFontSizeCombo(QWidget* parent) : ToolBarComboBase(parent) {}

int ToolBarFontSizeCombo::GetTwipSize(const QString& text) {
  int start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  const QString rest = text.mid(start);
  if (rest.isEmpty()) return -1;
  const int length = NumberLength(rest);
  for (int i = length; i < rest.size(); ++i) {
    if (!IsBlank(rest[i])) return -2;
  }
  if (length == 0) return -2;
  const QString number = rest.left(length);
  bool ok = false;
  const double points = QLocale::c().toDouble(number, &ok);
  // A number too large for a double is still a number, and far too large.
  if (!ok) return number.startsWith(u'-') ? 0 : kHugeTwips;
  if (points < 0) return 0;
  // Compared as a double before the cast, because converting a double outside the range of int is
  // undefined.
  if (points * kTwipsPerPoint >= kHugeTwips) return kHugeTwips;
  return static_cast<int>(points * kTwipsPerPoint);
}

QString ToolBarFontSizeCombo::TwipsToPointString(int twips) {
  if (twips < 0) return {};
  // Rounds to the nearest half point, in 64 bits so that adding 5 cannot overflow: 210 gives 21
  // halves and "10.5", 204 gives 20 halves and "10".
  const qint64 halfPoints = (static_cast<qint64>(twips) + 5) / 10;
  if (halfPoints % 2) return QString::number(halfPoints / 2.0, 'f', 1);
  return QString::number((static_cast<qint64>(twips) + 5) / kTwipsPerPoint);
}

void ToolBarFontSizeCombo::SetTwipSize(int twips) {
  if (twips != m_lastTwips) SetTheText(TwipsToPointString(twips), true);
  m_lastTwips = twips;
}

void ToolBarFontSizeCombo::InsertSize(int twips) {
  const QString text = TwipsToPointString(twips);
  // Compared as shown text, so sizes that round to the same half point share one entry.
  if (findText(text) >= 0) return;
  int at = count();
  for (int i = 0; i < count(); ++i) {
    if (itemData(i).toInt() > twips) {
      at = i;
      break;
    }
  }
  insertItem(at, text, twips);
}

void ToolBarFontSizeCombo::EnumFontSizes(const QString& face) {
  // Emptying the list leaves the typed text where it is.
  const QString typed = currentText();
  clear();
  if (!face.isEmpty()) {
    for (const AvailableFont& font : ListAvailableFonts()) {
      if (font.faceName != face) continue;
      if (font.scalable) {
        // An outline record replaces the bitmap sizes gathered from earlier records of the same
        // face.
        clear();
        for (int points : kStandardSizes) addItem(QString::number(points));
        break;
      }
      for (int points : font.pointSizes) InsertSize(points * kTwipsPerPoint);
    }
  }
  // The text is put back last, since setting the index can change it; a size not in the list gives
  // index -1.
  setCurrentIndex(findText(typed));
  setEditText(typed);
}

void ToolBarFontSizeCombo::showPopup() {
  if (FormatToolBar* bar = GetToolBar()) bar->OnFontSizeDropDown();
  ToolBarComboBase::showPopup();
}

void ToolBarFontSizeCombo::OnKillFocus() {
  if (FormatToolBar* bar = GetToolBar()) bar->OnFontSizeKillFocus();
}

}  // namespace vorrel
