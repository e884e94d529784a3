#pragma once

// Edits the dialog's font record through the dialog's own controls: a name
// box, a size box and four style buttons, found by their control ids. The
// dialog owns the record; the panel and its controls write every change
// into it at once, and the dialog reads it when it needs it.

#include <QObject>
#include <QPointer>

#include <array>

class QWidget;

namespace vorrel {

class FontNameCombo;
class FontSizeCombo;
class FontToggleButton;
class UserNotice;
struct LogFont;

class FontPanel : public QObject {
  Q_OBJECT

 public:
  enum ControlSlot { kNameSlot, kSizeSlot, kBoldSlot, kItalicSlot, kUnderlineSlot, kStrikeOutSlot, kSlotCount };
  static constexpr std::array<int, kSlotCount> kDefaultControlIds = {2102, 2103, 2105, 2106, 2107, 2108};

  explicit FontPanel(QObject* parent = nullptr);
  ~FontPanel() override;

  void SetControlIds(const std::array<int, kSlotCount>& ids) { m_ids = ids; }
  void SetLogFont(LogFont* font);
  // Takes over each control of the dialog with one of the ids, once: a
  // control of the panel's own kind is used as it is, any other stands in
  // for the place where the panel puts its own. A missing id is skipped.
  void AttachToDialog(QWidget* dialog);
  // Shows the record again after the dialog changed it.
  void UpdateControls();
  void SetSizeRange(int minimum, int maximum);
  void SetNotice(UserNotice* notice);

  FontNameCombo* GetNameCombo() const { return m_name; }
  FontSizeCombo* GetSizeCombo() const { return m_size; }
  FontToggleButton* GetButton(int kind) const;

 private:
  template <typename Control>
  Control* TakeOver(QWidget* dialog, int id);

  QPointer<FontNameCombo> m_name;
  QPointer<FontSizeCombo> m_size;
  std::array<QPointer<FontToggleButton>, 4> m_buttons;
  QPointer<QWidget> m_dialog;
  LogFont* m_logFont = nullptr;
  std::array<int, kSlotCount> m_ids = kDefaultControlIds;
  int m_minimum = 1;
  int m_maximum = 999;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
