#pragma once

// The two pages of the Diagram Extras dialog: seven check boxes each, bound
// to seven of the fourteen flags of a layer's extras record (the
// punctuation that breaks lines, and the indicators drawn on boxes). A page
// loads from a record, stores back only what differs and remembers that it
// changed something, and can take the global defaults.

#include "engine/model/model_properties.h"

#include <QWidget>

#include <array>

class QCheckBox;

namespace vorrel {

class ExtrasPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFlagCount = 7;
  static constexpr int kPlaceholderControl = 2094;

  void Load(const BreakCharacterFlags& record);
  // Writes each member that differs from its flag; true when any did.
  bool Save(BreakCharacterFlags& record);
  // The members take the global defaults; the controls follow.
  void Defaults();
  bool IsChanged() const { return m_changed; }

  const std::array<int, kFlagCount>& GetMembers() const { return m_members; }
  QCheckBox* GetCheckBox(int member) const { return m_boxes[static_cast<size_t>(member)]; }
  // Moves the page to the placeholder's top-left corner, keeping its size.
  void PlaceAt(const QWidget* placeholder);

 protected:
  struct Binding {
    int controlId;
    int textId;
  };
  // The page's first flag in the record and its check boxes in member order.
  ExtrasPage(int firstFlag, const std::array<Binding, kFlagCount>& bindings, QWidget* parent);

 private:
  void ReadControls();
  void ShowMembers();

  int m_firstFlag;
  std::array<int, kFlagCount> m_members{};
  std::array<QCheckBox*, kFlagCount> m_boxes{};
  bool m_changed = false;
};

// Flags 7 to 13: attachments, box numbers, description, link, notes, box
// numbers in the outline (kept but hidden) and numbers on glued objects.
class EXTRAS_INDICATORS_DLG : public ExtrasPage {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 210;
  static constexpr int kOutlineNumbersControl = 2240;
  explicit EXTRAS_INDICATORS_DLG(QWidget* parent = nullptr);
};

// Flags 0 to 6: ampersand, backslash, colon, exclamation mark, period,
// question mark and semicolon.
class EXTRAS_PUNCTUATION_DLG : public ExtrasPage {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 308;
  explicit EXTRAS_PUNCTUATION_DLG(QWidget* parent = nullptr);
};

}  // namespace vorrel
