/*
 * Builds a formatting tool bar that reports what the user picks and shows the format its owner
 * passes in. Font and size choices leave through FormatChanged with a mask naming the fields that
 * count; buttons leave through CommandTriggered with their id. The owner answers by calling
 * SyncToCharFormat and CheckAlignment, which set the controls. During a character format sync
 * m_syncing silences the font and size handlers, and m_lastTwips remembers the last size shown or
 * entered.
 */
#include "controls/format_tool_bar.h"

#include "controls/last_chosen_color.h"
#include "data/user_notice.h"
#include "platform/colorref.h"
#include "platform/string_table.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace vorrel {

namespace {

constexpr int kTwipsPerPoint = 20;
// These are only suggestions: the size box is editable, and OnSizeEntered checks typed values
// against the twip limits instead of this list.
constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kFontComboWidth = 140;
constexpr int kSizeComboWidth = 40;
constexpr int kMaxTipLength = 160;

// The tip of a control: its string up to the first line break.
QString TipOf(int id) { return LoadResourceString(id).section(u'\n', 0, 0).left(kMaxTipLength); }

}  // namespace

FormatToolBar::FormatToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("FormatToolBar"));
  setProperty("controlId", kToolBarId);
  setIconSize(QSize(16, 15));

  m_fontName = new QFontComboBox(this);
  m_fontName->setObjectName(QStringLiteral("fontName"));
  m_fontName->setMinimumWidth(kFontComboWidth);
  m_fontName->setToolTip(TipOf(kFontNameId));
  addWidget(m_fontName);
  connect(m_fontName, &QFontComboBox::activated, this, [this] { OnFontChosen(); });
  connect(m_fontName->lineEdit(), &QLineEdit::returnPressed, this, [this] { emit ReturnPressed(); });

  m_fontSize = new QComboBox(this);
  m_fontSize->setObjectName(QStringLiteral("fontSize"));
  m_fontSize->setEditable(true);
  // Without this, a typed size would be added to the list when Enter is pressed.
  m_fontSize->setInsertPolicy(QComboBox::NoInsert);
  m_fontSize->lineEdit()->setMaxLength(4);
  m_fontSize->setMinimumWidth(kSizeComboWidth);
  m_fontSize->setToolTip(TipOf(kFontSizeId));
  for (int points : kStandardSizes) m_fontSize->addItem(QString::number(points));
  addWidget(m_fontSize);
  connect(m_fontSize, &QComboBox::activated, this, [this] { OnSizeEntered(); });
  // The size is handled first, so FormatChanged goes out before ReturnPressed. ReturnPressed
  // follows even when the size was rejected.
  connect(m_fontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    OnSizeEntered();
    emit ReturnPressed();
  });
  addSeparator();

  // The style buttons show their letter in their own style.
  struct StyleButton {
    int id;
    const char* letter;
    void (*style)(QFont&);
  };
  const StyleButton styles[] = {
      {kBoldId, "B", [](QFont& f) { f.setBold(true); }},
      {kItalicId, "I", [](QFont& f) { f.setItalic(true); }},
      {kUnderlineId, "U", [](QFont& f) { f.setUnderline(true); }},
      {kStrikeOutId, "S", [](QFont& f) { f.setStrikeOut(true); }},
  };
  for (const StyleButton& button : styles) {
    // Starts from the bar's own font, so each letter differs from the other buttons in one
    // attribute only.
    QFont styled = font();
    button.style(styled);
    AddCommand(button.id, QString::fromLatin1(button.letter), true)->setFont(styled);
  }

  // The colour button applies the last chosen text colour; its arrow picks
  // another one first.
  QAction* colour = AddCommand(kTextColorId, QStringLiteral("A"), false);
  m_colorButton = qobject_cast<QToolButton*>(widgetForAction(colour));
  // The button does not take ownership of its menu, so the bar is made the parent and deletes it.
  auto* menu = new QMenu(this);
  menu->addAction(LoadResourceString(kMoreColorsId), this, [this] { OnChooseColor(); });
  if (m_colorButton) {
    m_colorButton->setMenu(menu);
    m_colorButton->setPopupMode(QToolButton::MenuButtonPopup);
  }
  addSeparator();

  AddCommand(kAlignLeftId, QStringLiteral("L"), true);
  AddCommand(kAlignCentreId, QStringLiteral("C"), true);
  AddCommand(kAlignRightId, QStringLiteral("R"), true);
  addSeparator();
  AddCommand(kSpellId, QStringLiteral("ABC"), false);
}

// Creates the button and files it under its id for GetAction. SyncToCharFormat and CheckAlignment
// use that result without a null check, so the style and alignment buttons must all be added in
// the constructor.
QAction* FormatToolBar::AddCommand(int id, const QString& text, bool checkable) {
  QAction* action = addAction(text);
  action->setObjectName(QStringLiteral("command%1").arg(id));
  action->setCheckable(checkable);
  action->setToolTip(TipOf(id));
  action->setData(id);
  // A toggle shows the owner's format, which the owner refreshes after the
  // command; the click alone does not decide the state.
  connect(action, &QAction::triggered, this, [this, id] { emit CommandTriggered(id); });
  m_actions[id] = action;
  return action;
}

QAction* FormatToolBar::GetAction(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// Puts the bar at the placeholder's position and hides the placeholder. The position is used as it
// stands, so the placeholder must be a child of the same parent.
bool FormatToolBar::CreateInWindow(QWidget* parent, QWidget* placeholder) {
  if (!parent || !placeholder) return false;
  // Changing the parent hides a widget, hence the show() at the end.
  setParent(parent);
  const QSize size = sizeHint();
  setGeometry(QRect(placeholder->geometry().topLeft(), size));
  placeholder->resize(size);
  placeholder->hide();
  show();
  return true;
}

void FormatToolBar::SyncToCharFormat(const MaskedCharFormat& format) {
  m_syncing = true;
  constexpr quint32 kFaceAndCharSet = MaskedCharFormat::kMaskFace | MaskedCharFormat::kMaskCharSet;
  // Both bits must be set and the face named; otherwise the box is left blank, as for a selection
  // with several fonts.
  if ((format.mask & kFaceAndCharSet) == kFaceAndCharSet && !format.format.faceName.isEmpty()) {
    m_fontName->setCurrentFont(QFont(format.format.faceName));
    m_fontName->setEditText(format.format.faceName);
  } else {
    m_fontName->setEditText(QString());
  }
  // -1 stands for an undecided size and becomes empty text.
  const int twips = (format.mask & MaskedCharFormat::kMaskSize) ? format.format.height : -1;
  // The text is rewritten only when the size differs from the last one, so a half-typed entry
  // survives a sync that brings no new size.
  if (twips != m_lastTwips) m_fontSize->setEditText(TwipsToPointString(twips));
  m_lastTwips = twips;
  for (const auto& [id, bit] : {std::pair{kBoldId, CharFormat::kEffectBold},
                                {kItalicId, CharFormat::kEffectItalic},
                                {kUnderlineId, CharFormat::kEffectUnderline},
                                {kStrikeOutId, CharFormat::kEffectStrikeOut}}) {
    // The effect bits serve as mask bits too. A style missing from the mask shows as pressed, just
    // like one that is set.
    const bool checked = !(format.mask & bit) || (format.format.effects & bit);
    // setChecked does not emit triggered, so showing a format never sends a command back to the
    // owner.
    GetAction(id)->setChecked(checked);
  }
  m_syncing = false;
}

void FormatToolBar::CheckAlignment(int code) {
  if (code < 0 || code > 2) return;
  // Counts on the three alignment ids being consecutive from kAlignLeftId; a code outside 0 to 2
  // leaves the buttons as they were.
  for (int k = 0; k < 3; ++k) GetAction(kAlignLeftId + k)->setChecked(k == code);
}

// Converts typed points to twips: "10.5" gives 210. Empty or blank text gives -1 and text that is
// no number gives -2.
int FormatToolBar::GetTwipSize(const QString& text) {
  QString rest = text;
  while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t')) rest.remove(0, 1);
  if (rest.isEmpty()) return -1;
  while (rest.endsWith(u' ') || rest.endsWith(u'\t')) rest.chop(1);
  bool ok = false;
  const double points = rest.toDouble(&ok);
  if (!ok) return -2;
  // Negative input becomes 0 so that it cannot be mistaken for the two codes: -0.05 points would
  // otherwise come out as -1, meaning empty.
  if (points < 0) return 0;
  // Large values are capped before the cast, as a double beyond int's range cannot be converted.
  // One above the maximum still fails the caller's range check.
  if (points * kTwipsPerPoint > kMaxTwips + 1.0) return kMaxTwips + 1;
  return static_cast<int>(points * kTwipsPerPoint);
}

// Rounds to the nearest half point: 210 gives 21 halves and "10.5", 200 gives 20 halves and "10",
// and 215 rounds up to "11".
QString FormatToolBar::TwipsToPointString(int twips) {
  if (twips < 0) return {};
  const int halfPoints = (twips + 5) / 10;
  if (halfPoints % 2) return QString::number(halfPoints / 2.0, 'f', 1);
  return QString::number((twips + 5) / kTwipsPerPoint);
}

void FormatToolBar::OnFontChosen() {
  if (m_syncing) return;
  const QString face = m_fontName->currentText().left(31);
  if (face.isEmpty()) return;
  MaskedCharFormat format;
  // Both bits are set together because SyncToCharFormat shows a face only when it finds both.
  format.mask = MaskedCharFormat::kMaskFace | MaskedCharFormat::kMaskCharSet;
  format.format.faceName = face;
  format.format.charSet = 1;  // the default character set
  emit FormatChanged(format);
}

void FormatToolBar::OnSizeEntered() {
  if (m_syncing) return;
  const int twips = GetTwipSize(m_fontSize->currentText());
  // An empty box is ignored without a message.
  if (twips == -1) return;
  if (twips == -2 || twips < kMinTwips || twips > kMaxTwips) {
    if (m_notice) m_notice->ShowMessage(LoadResourceString(twips == -2 ? kNotANumberId : kSizeRangeId));
    return;
  }
  // Stored before the signal, so a sync made in response with the same size leaves the typed text
  // alone.
  m_lastTwips = twips;
  MaskedCharFormat format;
  format.mask = MaskedCharFormat::kMaskSize;
  format.format.height = twips;
  emit FormatChanged(format);
}

void FormatToolBar::OnChooseColor() {
  const COLORREF last = GetLastChosenColor(kTextColorKind);
  const QColor chosen = QColorDialog::getColor(last == kAutomaticColor ? QColor(Qt::black) : ToQColor(last), this);
  // An invalid colour means the dialog was cancelled; the stored colour stays and no command is
  // sent.
  if (!chosen.isValid()) return;
  // The command carries only its id, so the new colour must be stored before it is emitted.
  SetLastChosenColor(kTextColorKind, FromQColor(chosen));
  emit CommandTriggered(kTextColorId);
}

}  // namespace vorrel
