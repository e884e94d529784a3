#pragma once

// The character-formatting tool bar of the rich-text editors: font name and
// size, bold, italic, underline, strike-out, the text colour, the three
// alignments and the spelling command. It edits nothing itself: font changes
// go to the owner as a format to apply, button commands as their ids, and
// the owner shows its selection's format with SyncToCharFormat.

#include "util/rich_text_conversion.h"

#include <QToolBar>

#include <map>

class QAction;
class QComboBox;
class QFontComboBox;
class QToolButton;

namespace vorrel {

class UserNotice;

class FormatToolBar : public QToolBar {
  Q_OBJECT

 public:
  // Control and command ids; the button tool tips are the strings of the
  // same ids.
  static constexpr int kToolBarId = 33216;
  static constexpr int kFontNameId = 2102;
  static constexpr int kFontSizeId = 2103;
  static constexpr int kBoldId = 33173;
  static constexpr int kItalicId = 33174;
  static constexpr int kUnderlineId = 33175;
  static constexpr int kStrikeOutId = 2108;
  static constexpr int kTextColorId = 33176;
  static constexpr int kAlignLeftId = 33217;
  static constexpr int kAlignCentreId = 33218;
  static constexpr int kAlignRightId = 33219;
  static constexpr int kSpellId = 33068;
  // Messages about a typed size.
  static constexpr int kNotANumberId = 6739;
  static constexpr int kSizeRangeId = 6740;
  static constexpr int kMoreColorsId = 40600;
  static constexpr int kMinTwips = 20;
  static constexpr int kMaxTwips = 32760;

  explicit FormatToolBar(QWidget* parent = nullptr);

  // Takes the place of the placeholder in the parent and hides it; false
  // when there is no placeholder.
  bool CreateInWindow(QWidget* parent, QWidget* placeholder);
  void SetNotice(UserNotice* notice) { m_notice = notice; }

  // Shows the face and size under the mask (empty otherwise) and the style
  // buttons: a button is checked when its bit is set or left out of the mask.
  void SyncToCharFormat(const MaskedCharFormat& format);
  // Checks alignment button code (0 left, 1 centre, 2 right), unchecks the
  // others.
  void CheckAlignment(int code);

  QAction* GetAction(int id) const;
  QFontComboBox* GetFontCombo() const { return m_fontName; }
  QComboBox* GetSizeCombo() const { return m_fontSize; }

  // The size text as twips: -1 for an empty text, -2 for one that is no
  // number, 0 for a negative number.
  static int GetTwipSize(const QString& text);
  static QString TwipsToPointString(int twips);

 signals:
  // The font notification: the owner applies the masked fields.
  void FormatChanged(const vorrel::MaskedCharFormat& format);
  // The user pressed Return in a combo or closed its list.
  void ReturnPressed();
  // A button command by its id.
  void CommandTriggered(int id);

 private:
  QAction* AddCommand(int id, const QString& text, bool checkable);
  void OnFontChosen();
  void OnSizeEntered();
  void OnChooseColor();

  QFontComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  QToolButton* m_colorButton = nullptr;
  std::map<int, QAction*> m_actions;
  UserNotice* m_notice = nullptr;
  int m_lastTwips = 0;
  bool m_syncing = false;
};

}  // namespace vorrel
