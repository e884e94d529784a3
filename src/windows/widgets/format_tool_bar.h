#pragma once

// The character-formatting tool bar of the rich-text editors and of the
// main window's Fonts bar: font name and size, bold, italic, underline, the
// colour buttons, and in the editors' form the three alignments and the
// spelling command. It edits nothing itself: font changes go to the owner as
// a format to apply, button commands as their ids, and the owner shows its
// selection's format with SyncToCharFormat (or answers FormatRequested,
// which the bar asks while it is idle).

#include "engine/platform/message_target.h"
#include "engine/util/rich_text_conversion.h"
#include "windows/widgets/tool_bar_font_name_combo.h"
#include "windows/widgets/tool_bar_font_size_combo.h"

#include <QPointer>
#include <QToolBar>

#include <map>
#include <span>
#include <vector>

class QAction;
class QMainWindow;
class QTimer;

namespace vorrel {

class CColorButton;
class UserNotice;

class FormatToolBar : public QToolBar, public MessageTarget {
  Q_OBJECT

 public:
  // Control ids of the bar in its three places.
  static constexpr int kToolBarId = 33216;
  static constexpr int kFrameToolBarId = 33170;
  static constexpr int kFontNameId = 2102;
  static constexpr int kFontSizeId = 2103;
  // Commands; a button's tool tip is the string of its id.
  static constexpr int kFontNamePlaceholderId = 33171;
  static constexpr int kFontSizePlaceholderId = 33172;
  static constexpr int kBoldId = 33173;
  static constexpr int kItalicId = 33174;
  static constexpr int kUnderlineId = 33175;
  static constexpr int kTextColorId = 33176;
  static constexpr int kBulletsId = 33177;
  static constexpr int kFillColorId = 33213;
  static constexpr int kLineColorId = 33214;
  static constexpr int kAlignLeftId = 33217;
  static constexpr int kAlignCentreId = 33218;
  static constexpr int kAlignRightId = 33219;
  static constexpr int kSpellId = 33068;
  // Not a button of either layout: the Text Editor dialog's strike-out
  // command, reached through the bar's action.
  static constexpr int kStrikeOutId = 2108;
  // Button layouts, 0 a separator.
  static constexpr int kEditorLayoutId = 378;
  static constexpr int kFrameLayoutId = 377;
  static constexpr int kFontsTitleId = 6761;
  // Messages about a typed size.
  static constexpr int kNotANumberId = 6739;
  static constexpr int kSizeRangeId = 6740;
  static constexpr int kMinTwips = 20;
  static constexpr int kMaxTwips = 32760;
  // Notification codes to the owner.
  static constexpr int kNotifySetFormat = 4096;
  static constexpr int kNotifyGetFormat = 4097;
  static constexpr int kNotifyReturn = -4;
  static constexpr int kNotifySetFocus = -7;
  static constexpr int kNotifyKillFocus = -8;

  explicit FormatToolBar(QWidget* parent = nullptr);
  ~FormatToolBar() override;

  // The Text Editor dialog's and the notes page's bar (layout 378, one
  // colour button, the alignments) in the placeholder's place; false when a
  // step fails.
  bool CreateInWindow(QWidget* parent, QWidget* placeholder);
  // A rich-text window's bar (layout 377, three colour buttons, the bullets
  // drop-down) at the placeholder's left edge.
  bool CreateForRichText(QWidget* parent, QWidget* placeholder);
  // The main window's Fonts bar (layout 377): the frame adds the bar, then
  // calls this to put in the boxes and the colour buttons.
  bool DockNextTo(QMainWindow* frame);
  void AddControls(QMainWindow* frame, int left);

  void SetNotice(UserNotice* notice);

  // Face and size under the mask (empty otherwise), then the style buttons.
  void SyncToCharFormat(const MaskedCharFormat& format);
  // A button is checked when its bit is set or left out of the mask, so a
  // mixed selection shows it checked.
  void SetStyleButtons(const MaskedCharFormat& format);
  // Checks alignment button index (0 left, 1 centre, 2 right), unchecks the
  // others.
  void CheckAlignment(int index);
  // Asks the owner for its format and shows face and size.
  void SyncToView();
  // The idle update: the boxes follow the bold button's enabled state and,
  // when neither has the focus, the owner's format.
  void OnUpdateCmdUI();

  QAction* GetAction(int id) const;
  ToolBarFontNameCombo* GetFontCombo() const { return m_fontName; }
  ToolBarFontSizeCombo* GetSizeCombo() const { return m_fontSize; }
  CColorButton* GetColorButton(int id) const;
  // The bar's buttons in order, the boxes by their placeholders' ids.
  std::vector<int> GetButtonIds() const;

  void NotifyOwner(int code);
  void SetCharFormat(const MaskedCharFormat& format) { emit FormatChanged(format); }

  // The boxes' shared handling.
  bool OnComboKey(ToolBarComboBase* combo, int key, Qt::KeyboardModifiers modifiers);
  void OnFontNameKillFocus();
  void OnFontSizeKillFocus();
  void OnFontSizeDropDown();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 signals:
  // Set format: the owner applies the masked fields to its selection.
  void FormatChanged(const vorrel::MaskedCharFormat& format);
  // Get format: the owner fills the format and sets *answered.
  void FormatRequested(vorrel::MaskedCharFormat* format, bool* answered);
  // The user pressed Return or Escape in a box, or closed its list.
  void ReturnPressed();
  // A box got (true) or lost the focus.
  void FocusChanged(bool gained);
  // A button command by its id.
  void CommandTriggered(int id);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool LoadToolBar(std::span<const int> layout);
  QAction* AddCommand(int id, bool checkable);
  // The control takes the placeholder button's place; none without one.
  QAction* ReplacePlaceholder(int command, QWidget* control);
  void SetUpCombo(ToolBarComboBase* combo, int controlId, int width, int dropHeight);
  bool CreateFontCombo(int width, int dropHeight, bool enable);
  bool CreateSizeCombo(int width, int dropHeight, bool enable);
  bool CreateColourButton(int command, int picture, int kind);
  bool CreateColourButtons();
  void MakeBulletsDropDown();
  void ShowFaceAndSize(const MaskedCharFormat& format);
  // The typed size, or the last one set after telling what is wrong.
  int CheckedTwipSize(bool useLastWhenInvalid);

  ToolBarFontNameCombo* m_fontName = nullptr;
  ToolBarFontSizeCombo* m_fontSize = nullptr;
  std::map<int, CColorButton*> m_colourButtons;
  std::map<int, QAction*> m_actions;
  std::map<int, QAction*> m_placeholders;
  QAction* m_strikeOut = nullptr;
  UserNotice* m_notice = nullptr;
  QTimer* m_idle = nullptr;
};

}  // namespace vorrel
