/*
 * Builds a character-format bar from a table of command ids and keeps it in step with the owner's
 * text. LoadToolBar turns the ids into buttons, separators and placeholders, and the Create
 * methods then put the boxes and colour buttons in place of the placeholders, so a layout has to
 * be loaded first. Clicks leave as CommandTriggered, while a typed face or size goes to
 * SetCharFormat when its box loses the focus. In the other direction a timer asks for the current
 * format through FormatRequested while the bar is shown.
 */
#include "windows/widgets/format_tool_bar.h"

#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/popup_menu.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/tool_bar_font_name_combo.h"
#include "windows/widgets/tool_bar_font_size_combo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace vorrel {

namespace {

// The order is that of the bar. A 0 makes a separator, an id known to IsPlaceholder reserves the
// place of a control, and any other id becomes a button.
constexpr std::array<int, 14> kEditorLayout = {33171, 0, 33172, 0,     33173, 33174, 33175,
                                               33176, 0, 33217, 33218, 33219, 0,     33068};
constexpr std::array<int, 11> kFrameLayout = {33171, 0, 33172, 0, 33173, 33174, 33175, 33176, 33177, 33213, 33214};

constexpr int kFontComboWidth = 140;
constexpr int kSizeComboWidth = 40;
constexpr int kDropHeight = 150;
constexpr int kFontItemHeight = 15;
constexpr int kColourButtonWidth = 35;
constexpr int kColourButtonHeight = 22;
constexpr int kFontSizeTextLimit = 4;
constexpr int kIdleInterval = 250;  // ms
constexpr int kMaxTipLength = 160;

// The tip of a control: its string up to the first line break.
QString TipOf(int id) { return LoadResourceString(id).section(u'\n', 0, 0).left(kMaxTipLength); }

bool IsPlaceholder(int id) {
  return id == FormatToolBar::kFontNamePlaceholderId || id == FormatToolBar::kFontSizePlaceholderId ||
         id == FormatToolBar::kTextColorId || id == FormatToolBar::kFillColorId || id == FormatToolBar::kLineColorId;
}

// The range tests need the ids from bold to underline, and from left to right alignment, to be
// consecutive; CheckAlignment counts on the latter too.
bool IsToggle(int id) {
  return (id >= FormatToolBar::kBoldId && id <= FormatToolBar::kUnderlineId) ||
         (id >= FormatToolBar::kAlignLeftId && id <= FormatToolBar::kAlignRightId);
}

}  // namespace

FormatToolBar::FormatToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("FormatToolBar"));
  SetControlId(this, kToolBarId);
  setIconSize(QSize(16, 15));
  // This action is made once with the bar and not added to it here. LoadToolBar enters it in
  // m_actions again after each clearing, so that GetAction and SetStyleButtons find it.
  m_strikeOut = new QAction(TipOf(kStrikeOutId), this);
  m_strikeOut->setObjectName(QStringLiteral("command%1").arg(kStrikeOutId));
  m_strikeOut->setCheckable(true);
  m_strikeOut->setData(kStrikeOutId);
  connect(m_strikeOut, &QAction::triggered, this, [this] { emit CommandTriggered(kStrikeOutId); });
  m_idle = new QTimer(this);
  // The timer is only set up here; showEvent starts it and hideEvent stops it.
  m_idle->setInterval(kIdleInterval);
  connect(m_idle, &QTimer::timeout, this, [this] { OnUpdateCmdUI(); });
}

FormatToolBar::~FormatToolBar() {
  DetachMessages();
  // The boxes lose the focus as they go; nothing may reach the bar then.
  if (m_fontName) m_fontName->SetToolBar(nullptr);
  if (m_fontSize) m_fontSize->SetToolBar(nullptr);
}

void FormatToolBar::SetNotice(UserNotice* notice) {
  // Kept for boxes created later, which get it in SetUpCombo.
  m_notice = notice;
  if (m_fontName) m_fontName->SetNotice(notice);
  if (m_fontSize) m_fontSize->SetNotice(notice);
}

QAction* FormatToolBar::AddCommand(int id, bool checkable) {
  QAction* action = addAction(QIcon(QPixmap::fromImage(ToolBarButtonPicture(id))), TipOf(id));
  action->setObjectName(QStringLiteral("command%1").arg(id));
  action->setCheckable(checkable);
  action->setToolTip(TipOf(id));
  // GetButtonIds reads the id back from here.
  action->setData(id);
  // A toggle shows the owner's format, which the owner refreshes after the
  // command; the click alone does not decide the state.
  connect(action, &QAction::triggered, this, [this, id] { emit CommandTriggered(id); });
  m_actions[id] = action;
  return action;
}

bool FormatToolBar::LoadToolBar(std::span<const int> layout) {
  clear();
  // Both maps point to actions of the former layout and are filled anew below.
  m_actions.clear();
  m_placeholders.clear();
  m_actions[kStrikeOutId] = m_strikeOut;
  for (int id : layout) {
    if (id == 0) {
      addSeparator();
    } else if (IsPlaceholder(id)) {
      // An empty action holds the position until ReplacePlaceholder puts the control there.
      QAction* placeholder = addAction(QString());
      placeholder->setData(id);
      m_placeholders[id] = placeholder;
    } else {
      AddCommand(id, IsToggle(id));
    }
  }
  return true;
}

QAction* FormatToolBar::ReplacePlaceholder(int command, QWidget* control) {
  const auto it = m_placeholders.find(command);
  if (it == m_placeholders.end()) return nullptr;
  // The control goes in front of the placeholder before that is removed, which gives it the same
  // position. removeAction does not delete the action, so this is done by hand, and erasing the
  // entry makes a second call for the command return null.
  QAction* action = insertWidget(it->second, control);
  action->setData(command);
  removeAction(it->second);
  delete it->second;
  m_placeholders.erase(it);
  return action;
}

void FormatToolBar::SetUpCombo(ToolBarComboBase* combo, int controlId, int width, int dropHeight) {
  SetControlId(combo, controlId);
  combo->setFixedWidth(width);
  // A drop height of 150 gives 150 / 15 = 10 visible entries; the lower bound keeps one entry for
  // heights under 15.
  combo->setMaxVisibleItems(std::max(1, dropHeight / kFontItemHeight));
  combo->setToolTip(TipOf(controlId));
  // The box now reports to this bar; the destructor cuts the link again.
  combo->SetToolBar(this);
  combo->SetNotice(m_notice);
}

bool FormatToolBar::CreateFontCombo(int width, int dropHeight, bool enable) {
  // Tested before anything is created, so a layout without the place, or a second call after the
  // place was filled, adds no further box.
  if (!m_placeholders.contains(kFontNamePlaceholderId)) return false;
  m_fontName = new ToolBarFontNameCombo(this);
  m_fontName->setObjectName(QStringLiteral("fontName"));
  SetUpCombo(m_fontName, kFontNameId, width, dropHeight);
  ReplacePlaceholder(kFontNamePlaceholderId, m_fontName);
  m_fontName->EnumerateFonts(kDefaultCharSet);
  m_fontName->setEnabled(enable);
  return true;
}

bool FormatToolBar::CreateSizeCombo(int width, int dropHeight, bool enable) {
  if (!m_placeholders.contains(kFontSizePlaceholderId)) return false;
  m_fontSize = new ToolBarFontSizeCombo(this);
  m_fontSize->setObjectName(QStringLiteral("fontSize"));
  SetUpCombo(m_fontSize, kFontSizeId, ComboBoxWidthFor(*m_fontSize, width, QStringLiteral("00.0")), dropHeight);
  m_fontSize->LimitText(kFontSizeTextLimit);
  ReplacePlaceholder(kFontSizePlaceholderId, m_fontSize);
  m_fontSize->setEnabled(enable);
  return true;
}

bool FormatToolBar::CreateColourButton(int command, int picture, int kind) {
  if (!m_placeholders.contains(command)) return false;
  auto* button = new CColorButton(this);
  button->setObjectName(QStringLiteral("colour%1").arg(command));
  // When the pictures fail to load, the button goes but the placeholder stays, so the call can be
  // made again.
  if (!button->LoadBitmaps(picture)) {
    delete button;
    return false;
  }
  SetControlId(button, command);
  button->setFixedSize(kColourButtonWidth, kColourButtonHeight);
  button->setToolTip(TipOf(command));
  button->SetKind(kind);
  // The button starts with the colour last chosen for its kind and takes the same one as its
  // default.
  button->SetColor(GetLastChosenColor(kind));
  button->SetDefaultColor(GetLastChosenColor(kind));
  QAction* action = ReplacePlaceholder(command, button);
  action->setObjectName(QStringLiteral("command%1").arg(command));
  connect(action, &QAction::triggered, this, [this, command] { emit CommandTriggered(command); });
  m_actions[command] = action;
  m_colourButtons[command] = button;
  return true;
}

bool FormatToolBar::CreateColourButtons() {
  // The first failure ends the chain, and the places of the later buttons stay unfilled.
  return CreateColourButton(kTextColorId, kTextColourPictureId, kTextColorKind) &&
         CreateColourButton(kFillColorId, kFillColourPictureId, kFillColorKind) &&
         CreateColourButton(kLineColorId, kLineColourPictureId, kLineColorKind);
}

void FormatToolBar::MakeBulletsDropDown() {
  QAction* bullets = GetAction(kBulletsId);
  auto* button = bullets ? qobject_cast<QToolButton*>(widgetForAction(bullets)) : nullptr;
  // Nothing happens without a bullets button or when it already has its menu, so repeated calls
  // add no second one.
  if (!button || button->menu()) return;
  auto* menu = new PopupMenu(this);
  for (QAction* item : menu->actions()) {
    const int id = item->data().toInt();
    connect(item, &QAction::triggered, this, [this, id] { emit CommandTriggered(id); });
  }
  button->setMenu(menu);
  // In this mode a click on the button still triggers its own command, and only the arrow opens
  // the menu.
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

bool FormatToolBar::CreateInWindow(QWidget* parent, QWidget* placeholder) {
  if (!parent || !placeholder) return false;
  setParent(parent);
  SetControlId(this, kToolBarId);
  // The steps run in this order because the controls need the placeholders of the layout. At the
  // first failure the rest is skipped and the caller's placeholder stays in view.
  if (!LoadToolBar(kEditorLayout) || !CreateFontCombo(kFontComboWidth, kDropHeight, true) ||
      !CreateSizeCombo(kSizeComboWidth, kDropHeight, true) ||
      !CreateColourButton(kTextColorId, kTextColourPictureId, kTextColorKind)) {
    return false;
  }
  // Moving a widget to another parent hides it, so the bar has to be shown again.
  show();
  // The size hint is taken once the controls are in, so that it counts their widths.
  const QRect place(placeholder->pos(), sizeHint());
  placeholder->setGeometry(place);
  setGeometry(place);
  placeholder->hide();
  return true;
}

bool FormatToolBar::CreateForRichText(QWidget* parent, QWidget* placeholder) {
  if (!parent || !placeholder) return false;
  setParent(parent);
  SetControlId(this, kFrameToolBarId);
  if (!LoadToolBar(kFrameLayout)) return false;
  MakeBulletsDropDown();
  if (!CreateFontCombo(kFontComboWidth, kDropHeight, true) || !CreateSizeCombo(kSizeComboWidth, kDropHeight, true) ||
      !CreateColourButtons()) {
    return false;
  }
  show();
  // The bar sits one pixel below the top of the placeholder, which keeps its own size here, unlike
  // in CreateInWindow.
  setGeometry(QRect(placeholder->pos() + QPoint(0, 1), sizeHint()));
  placeholder->hide();
  return true;
}

bool FormatToolBar::DockNextTo(QMainWindow* frame) {
  if (!frame) return false;
  // Only an empty bar loads the layout, so a bar that already has its buttons keeps them.
  if (actions().isEmpty()) {
    SetControlId(this, kFrameToolBarId);
    setWindowTitle(LoadResourceString(kFontsTitleId));
    LoadToolBar(kFrameLayout);
  }
  MakeBulletsDropDown();
  AddControls(frame, geometry().left());
  return true;
}

// The results are not looked at: where a placeholder is absent or already filled, the call returns
// without creating anything, so docking again adds no second set of controls.
void FormatToolBar::AddControls(QMainWindow*, int) {
  // The frame's tool-bar layout places the bar; only its controls are put
  // in here.
  CreateFontCombo(kFontComboWidth, kDropHeight, true);
  CreateSizeCombo(kSizeComboWidth, kDropHeight, true);
  CreateColourButtons();
}

QAction* FormatToolBar::GetAction(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

CColorButton* FormatToolBar::GetColorButton(int id) const {
  const auto it = m_colourButtons.find(id);
  return it == m_colourButtons.end() ? nullptr : it->second;
}

std::vector<int> FormatToolBar::GetButtonIds() const {
  std::vector<int> ids;
  // Gives the same form as the layout tables, with 0 for a separator. A box or colour button
  // appears under the command id of its placeholder, not under its control id.
  for (const QAction* action : actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
  return ids;
}

void FormatToolBar::ShowFaceAndSize(const MaskedCharFormat& format) {
  constexpr quint32 kFaceAndCharSet = MaskedCharFormat::kMaskFace | MaskedCharFormat::kMaskCharSet;
  if (m_fontName) {
    // Face and character set must both be marked as valid; with either missing the box is emptied
    // instead of showing a face that does not hold for the whole format.
    if ((format.mask & kFaceAndCharSet) == kFaceAndCharSet) {
      m_fontName->SelectFont(format.format.faceName, format.format.charSet);
    } else {
      m_fontName->setCurrentIndex(-1);
      m_fontName->setEditText(QString());
    }
  }
  // Without the size bit -1 is passed in place of a height.
  if (m_fontSize) m_fontSize->SetTwipSize((format.mask & MaskedCharFormat::kMaskSize) ? format.format.height : -1);
}

void FormatToolBar::SyncToCharFormat(const MaskedCharFormat& format) {
  ShowFaceAndSize(format);
  SetStyleButtons(format);
}

void FormatToolBar::SetStyleButtons(const MaskedCharFormat& format) {
  for (const auto& [id, bit] : {std::pair{kBoldId, CharFormat::kEffectBold},
                                {kItalicId, CharFormat::kEffectItalic},
                                {kUnderlineId, CharFormat::kEffectUnderline},
                                {kStrikeOutId, CharFormat::kEffectStrikeOut}}) {
    // The same bit marks a style as valid in the mask and as set in the effects. A style missing
    // from the mask gives 2 and is shown pressed, like 1; only a valid style that is not set gives
    // 0 and is released.
    const int value = !(format.mask & bit) ? 2 : (format.format.effects & bit) ? 1 : 0;
    if (QAction* action = GetAction(id)) action->setChecked(value != 0);
  }
}

void FormatToolBar::CheckAlignment(int index) {
  if (index < 0 || index > 2) return;
  // Pressing one alignment releases the other two, while an index outside 0 to 2 leaves all three
  // as they are.
  for (int k = 0; k < 3; ++k) {
    if (QAction* action = GetAction(kAlignLeftId + k)) action->setChecked(k == index);
  }
}

void FormatToolBar::SyncToView() {
  MaskedCharFormat format;
  bool answered = false;
  // Both pointers lead to locals, so a receiver has to fill them while the signal is being
  // emitted; a queued connection would come too late. If nobody sets the answer flag, the boxes
  // keep what they show.
  emit FormatRequested(&format, &answered);
  if (answered) ShowFaceAndSize(format);
}

void FormatToolBar::OnUpdateCmdUI() {
  const QAction* bold = GetAction(kBoldId);
  if (!bold || !m_fontName || !m_fontSize) return;
  // The bold button stands for the whole bar: its enabled state is carried over to both boxes.
  const bool enabled = bold->isEnabled();
  if (enabled != m_fontName->isEnabled()) {
    m_fontName->setEnabled(enabled);
    m_fontSize->setEnabled(enabled);
  }
  // While either box has the focus the view is not read, since the next tick, at most 250 ms
  // later, would replace what the user is typing.
  if (enabled && !m_fontName->HasFocus() && !m_fontSize->HasFocus()) SyncToView();
}

void FormatToolBar::showEvent(QShowEvent* event) {
  QToolBar::showEvent(event);
  m_idle->start();
}

void FormatToolBar::hideEvent(QHideEvent* event) {
  m_idle->stop();
  QToolBar::hideEvent(event);
}

void FormatToolBar::NotifyOwner(int code) {
  switch (code) {
    case kNotifyReturn:
      emit ReturnPressed();
      break;
    case kNotifySetFocus:
      emit FocusChanged(true);
      break;
    case kNotifyKillFocus:
      emit FocusChanged(false);
      break;
    default:
      break;
  }
}

// True means that the key is used up, false leaves it to the box.
bool FormatToolBar::OnComboKey(ToolBarComboBase* combo, int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Tab: {
      // Collects the widgets that can take the focus by Tab, in the order of the bar.
      std::vector<QWidget*> stops;
      for (QAction* action : actions()) {
        QWidget* widget = widgetForAction(action);
        if (widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
          stops.push_back(widget);
        }
      }
      const auto it = std::find(stops.begin(), stops.end(), combo);
      if (it != stops.end()) {
        // After the last stop it goes round to the first: with stops A, B and C, Tab in C leads to
        // A.
        QWidget* next = std::next(it) == stops.end() ? stops.front() : *std::next(it);
        next->setFocus(Qt::TabFocusReason);
      }
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NotifyOwner(kNotifyReturn);
      return true;
    case Qt::Key_Escape:
      // The owner's format is shown again before the return is reported. If the owner then moves
      // the focus away, the box applies the restored value and not the abandoned text.
      SyncToView();
      NotifyOwner(kNotifyReturn);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // With Alt or Ctrl, or with the list already open, the arrow keys keep their usual effect in
      // the box; otherwise they open the list.
      if ((modifiers & (Qt::AltModifier | Qt::ControlModifier)) || combo->view()->isVisible()) return false;
      combo->showPopup();
      return true;
    default:
      return false;
  }
}

void FormatToolBar::OnFontNameKillFocus() {
  // The owner hears of the lost focus before the new face is applied, and also when there is
  // nothing to apply.
  NotifyOwner(kNotifyKillFocus);
  if (!m_fontName) return;
  // An emptied box is left empty rather than completed to the first face.
  const QString typed = m_fontName->currentText();
  if (typed.isEmpty()) return;
  // The text goes through the box and is read back, so that the search uses what the box made of
  // it rather than the raw input.
  m_fontName->SetTheText(typed, false);
  const QString text = m_fontName->GetTheText();
  MaskedCharFormat format;
  // Only face and character set are marked as valid, so the format says nothing about size or
  // styles.
  format.mask = MaskedCharFormat::kMaskFace | MaskedCharFormat::kMaskCharSet;
  const FontDescription* description = m_fontName->DescriptionAt(m_fontName->FindStringExact(text));
  if (description) {
    format.format.faceName = description->faceName;
    format.format.charSet = description->charSet;
    format.format.pitchAndFamily = description->pitchAndFamily;
  } else {
    // A face that is not in the list is still applied, cut to the longest name a font record takes
    // and with the default character set.
    format.format.faceName = text.left(LogFont::kMaxFaceNameLength);
    format.format.charSet = kDefaultCharSet;
    format.format.pitchAndFamily = 0;
  }
  SetCharFormat(format);
}

int FormatToolBar::CheckedTwipSize(bool useLastWhenInvalid) {
  // The size box must exist, which both callers check. Of the negative results only -2, text that
  // is no number, is reported here; others such as -1 pass through unchanged. After a message the
  // result is the last size or -3, as the caller asked.
  int twips = m_fontSize->GetTwipSize();
  int message = 0;
  if (twips == -2) {
    message = kNotANumberId;
  } else if ((twips >= 0 && twips < kMinTwips) || twips > kMaxTwips) {
    message = kSizeRangeId;
  }
  if (message == 0) return twips;
  // Without a notice set by the owner, a message box over the bar's window shows the text.
  if (m_notice) {
    m_notice->ShowMessage(LoadResourceString(message));
  } else {
    MessageBoxNotice(window()).ShowMessage(LoadResourceString(message));
  }
  return useLastWhenInvalid ? m_fontSize->GetLastTwipSize() : -3;
}

void FormatToolBar::OnFontSizeKillFocus() {
  NotifyOwner(kNotifyKillFocus);
  if (!m_fontSize) return;
  const int twips = CheckedTwipSize(false);
  if (twips < 0) return;  // empty, or refused above
  MaskedCharFormat format;
  // As with the face, only the size is marked as valid, so the other attributes are not part of
  // the change.
  format.mask = MaskedCharFormat::kMaskSize;
  format.format.height = twips;
  SetCharFormat(format);
}

void FormatToolBar::OnFontSizeDropDown() {
  if (!m_fontName || !m_fontSize) return;
  const FontDescription* description =
      m_fontName->DescriptionAt(m_fontName->FindStringExact(m_fontName->currentText()));
  // The size is read before the list is filled for the current face and set again afterwards, so
  // that it outlasts the refill. Invalid text is reported and replaced by the last size.
  const int twips = CheckedTwipSize(true);
  // A name that matches no entry exactly asks for the sizes of an empty face name.
  m_fontSize->EnumFontSizes(description ? description->faceName : QString());
  m_fontSize->SetTwipSize(twips);
}

LRESULT FormatToolBar::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgCommand:
      // A command message takes the same way out as a click on a button, so the owner has just one
      // signal to handle.
      emit CommandTriggered(static_cast<int>(wParam));
      return 1;
    case kMsgColorChosen:
      // A chosen colour is passed on unchanged to the parent, whose answer becomes the result;
      // messages not listed here give 0.
      return SendToWindow(parentWidget(), id, wParam, lParam);
    default:
      return 0;
  }
}

}  // namespace vorrel
