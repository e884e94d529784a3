#pragma once

// The "Content" page of the Box Properties window: what a box shows as its
// text and in what order (its text, its notes, data fields of its layer,
// its attachments, line breaks and separator lines), and the font, colour
// and alignment of the data-field and attachment lines. Unlike the other
// pages it works on its own copy of the box's display list, which the
// window gives to the selected boxes, or to every box of the layer.

#include "engine/model/box_display_list.h"
#include "engine/platform/colorref.h"
#include "engine/platform/log_font.h"
#include "windows/widgets/property_page.h"

class QAbstractButton;
class QCheckBox;
class QListWidget;

namespace vorrel {

class Box;
class FontPanel;
class PageColorButton;

class BoxContentPage : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kAlignLeftRadio = 2041,  // Left, Center, Right
    kFontNameCombo = 2102,
    kFontSizeCombo = 2103,
    kColorButton = 2104,
    kAvailableList = 2384,
    kShownList = 2385,
    kAddButton = 2386,
    kRemoveButton = 2387,
    kShowNamesCheck = 2389,
    kApplyToAllCheck = 2390,
    kUpButton = 2391,
    kDownButton = 2392,
  };
  // Item codes of the lists beyond the display list's own names.
  static constexpr int kNewLineCode = 3;
  static constexpr int kSolidSeparatorCode = 4;
  static constexpr int kDottedSeparatorCode = 5;
  static constexpr int kDashedSeparatorCode = 6;
  // Only the first 40 data fields are offered: a later one would share its
  // code with an attachment.
  static constexpr int kMaxDataFields = BoxDisplayList::kLastDataField - BoxDisplayList::kFirstDataField + 1;

  explicit BoxContentPage(QWidget* parent = nullptr);
  ~BoxContentPage() override;

  // Program-wide, off at start, not stored.
  static bool ApplyToAllBoxes();
  static void SetApplyToAllBoxes(bool on);

  void SetBox(Box* box) { m_box = box; }
  // Takes a copy of the list to show.
  void SetDisplayList(const BoxDisplayList& list) { m_list = list; }

  void OnLoad(DiagramObject* preview) override;
  // The page copies nothing from defaults.
  bool OnCopyFrom(const ObjectFormat* defaults) override { return defaults != nullptr; }
  int GetHelpTopic() const override;

  // The shown items and text settings into target.
  void WriteDisplayList(BoxDisplayList& target);
  // The user changed something on the page since it was loaded.
  bool IsChanged() const;

  // "Add >>" (true) or "<< Remove".
  void MoveItem(bool add);
  // "Up" (-1) or "Down" (1).
  void MoveSelected(int step);
  void UpdateControls();
  void OnColorChanged(COLORREF colour);

  QListWidget* GetAvailableList() const { return m_available; }
  QListWidget* GetShownList() const { return m_shown; }
  QCheckBox* GetShowNamesCheck() const { return m_showNames; }
  QCheckBox* GetApplyToAllCheck() const { return m_applyToAll; }
  PageColorButton* GetColorButton() const { return m_colour; }
  QAbstractButton* GetButton(int id) const;
  // The controls that only a shown data field or attachment enables.
  QList<QWidget*> GetTextControls() const { return m_textControls; }
  // The codes of a list, in order.
  static QList<int> CodesOf(const QListWidget* list);
  const LogFont& GetPageFont() const { return m_font; }
  int GetAlignment() const { return m_alignment; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillLists();
  void AddAvailable(const QString& text, int code);
  void Changed();

  Box* m_box = nullptr;
  BoxDisplayList m_list;
  BoxDisplayList m_loaded;
  bool m_changed = false;
  LogFont m_font;
  int m_colorIndex = 40;
  int m_alignment = 0;
  QListWidget* m_available;
  QListWidget* m_shown;
  QCheckBox* m_showNames;
  QCheckBox* m_applyToAll;
  PageColorButton* m_colour;
  QAbstractButton* m_alignments[3];
  FontPanel* m_fontPanel;
  QList<QWidget*> m_textControls;
};

}  // namespace vorrel
