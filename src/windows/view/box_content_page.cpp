/*
 * Lets the user pick what a box shows and in what order by moving items between an available and a
 * shown list, where an item is known by the integer code kept in its Qt::UserRole data. SetBox and
 * SetDisplayList come first; OnLoad then fills the available list and replays the stored codes
 * through MoveItem, the same path the Add button takes. Edits change the widgets and a few
 * members, while the page's display list stays as it was until WriteDisplayList gathers everything
 * into it and copies it to the caller. UpdateControls ties the text settings to what is shown.
 */
#include "windows/view/box_content_page.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/string_table.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/page_color_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// Changes at the click on the check box, not when the display list is written. The constructor and
// OnLoad read it, so a page opened later starts with the last choice.
bool g_applyToAllBoxes = false;

constexpr int kContentHelpTopicId = 280;
constexpr int kNotesTextId = 6100;
// These four ids run in the same order as the item codes 3 to 6, because FillLists adds one index
// to both: index 2 pairs text 6764 with code 5, the dotted separator.
constexpr int kFirstSeparatorTextId = 6762;  // New Line, Solid, Dotted, Dashed Separator
// The highest code an attachment can have: 255 marks a removed item.
constexpr int kLastAttachmentCode = BoxDisplayList::kRemoved - 1;
// The values count up from 41590, so a name inserted in the middle shifts the ids after it. The
// alignment texts take 41604 to 41606 and are loaded by adding 0 to 2, which is why
// kContentBoxText is set explicitly to 41607.
enum ContentTextId {
  kContentAvailableText = 41590,
  kContentShownText,
  kContentAddText,
  kContentRemoveText,
  kContentUpText,
  kContentDownText,
  kContentShowNamesText,
  kContentApplyToAllText,
  kContentFontText,
  kContentNameText,
  kContentSizeText,
  kContentColorText,
  kContentStyleText,
  kContentAlignmentText,
  kContentFirstAlignmentText,  // Left, Center, Right
  kContentBoxText = kContentFirstAlignmentText + 3,
  kContentDataPrefixText = kContentBoxText + 4,
  kContentAttachmentPrefixText,
};

// Codes 3 to 6 may be shown several times. MoveItem therefore copies them on Add and drops them on
// Remove, instead of moving them between the lists.
bool ContentStaysAvailable(int code) { return code >= BoxContentPage::kNewLineCode && code <= BoxContentPage::kDashedSeparatorCode; }

int ContentCodeOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

// The new item belongs to no list yet; the list it is inserted into takes ownership.
QListWidgetItem* ContentItem(const QString& text, int code) {
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, code);
  return item;
}

QPushButton* ContentButton(QWidget* page, int textId, int id) {
  auto* button = new QPushButton(LoadResourceString(textId), page);
  SetControlId(button, id);
  // In a dialog an auto-default button with the focus is pressed by Enter, which would move items
  // when the user means to close the window.
  button->setAutoDefault(false);
  return button;
}
}  // namespace

bool BoxContentPage::ApplyToAllBoxes() { return g_applyToAllBoxes; }
// Leaves the check box of an open page as it is; OnLoad brings the two together.
void BoxContentPage::SetApplyToAllBoxes(bool on) { g_applyToAllBoxes = on; }

BoxContentPage::BoxContentPage(QWidget* parent) : PropertyPage(parent), m_fontPanel(new FontPanel(this)) {
  InitDefaultLogFont(m_font);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(LoadResourceString(kContentAvailableText), this), 0, 0);
  grid->addWidget(new QLabel(LoadResourceString(kContentShownText), this), 0, 2);
  m_available = new QListWidget(this);
  SetControlId(m_available, kAvailableList);
  m_shown = new QListWidget(this);
  SetControlId(m_shown, kShownList);
  grid->addWidget(m_available, 1, 0);
  grid->addWidget(m_shown, 1, 2);
  auto* moves = new QVBoxLayout;
  QPushButton* add = ContentButton(this, kContentAddText, kAddButton);
  QPushButton* remove = ContentButton(this, kContentRemoveText, kRemoveButton);
  QPushButton* up = ContentButton(this, kContentUpText, kUpButton);
  QPushButton* down = ContentButton(this, kContentDownText, kDownButton);
  for (QPushButton* button : {add, remove, up, down}) moves->addWidget(button);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);
  m_showNames = new QCheckBox(LoadResourceString(kContentShowNamesText), this);
  SetControlId(m_showNames, kShowNamesCheck);
  m_applyToAll = new QCheckBox(LoadResourceString(kContentApplyToAllText), this);
  SetControlId(m_applyToAll, kApplyToAllCheck);
  m_applyToAll->setChecked(g_applyToAllBoxes);
  grid->addWidget(m_showNames, 2, 0);
  grid->addWidget(m_applyToAll, 2, 2);

  auto* fontGroup = new QGroupBox(LoadResourceString(kContentFontText), this);
  QGridLayout* font = AddFramedGroup(grid, fontGroup, 3, 0, 1, 3);
  auto* nameLabel = new QLabel(LoadResourceString(kContentNameText), this);
  auto* sizeLabel = new QLabel(LoadResourceString(kContentSizeText), this);
  auto* colourLabel = new QLabel(LoadResourceString(kContentColorText), this);
  auto* styleLabel = new QLabel(LoadResourceString(kContentStyleText), this);
  auto* alignmentLabel = new QLabel(LoadResourceString(kContentAlignmentText), this);
  auto* namePlace = new FontNameCombo(this);
  SetControlId(namePlace, kFontNameCombo);
  auto* sizePlace = new FontSizeCombo(this);
  SetControlId(sizePlace, kFontSizeCombo);
  m_colour = new PageColorButton(this);
  SetControlId(m_colour, kColorButton);
  font->addWidget(nameLabel, 0, 0);
  font->addWidget(namePlace, 0, 1, 1, 3);
  font->addWidget(sizeLabel, 1, 0);
  font->addWidget(sizePlace, 1, 1);
  font->addWidget(colourLabel, 1, 2);
  font->addWidget(m_colour, 1, 3);
  font->addWidget(styleLabel, 2, 0);
  QList<QWidget*> styles;
  for (int i = 0; i < 3; ++i) {
    auto* style = new FontToggleButton(this);
    SetControlId(style, FontPanel::kDefaultControlIds[static_cast<std::size_t>(FontPanel::kBoldSlot + i)]);
    font->addWidget(style, 2, 1 + i);
    styles.append(style);
  }
  font->addWidget(alignmentLabel, 3, 0);
  auto* alignments = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    m_alignments[i] = new QRadioButton(LoadResourceString(kContentFirstAlignmentText + i), this);
    SetControlId(m_alignments[i], kAlignLeftRadio + i);
    // The group id is the alignment value itself, 0 to 2, so idClicked delivers exactly what
    // m_alignment holds.
    alignments->addButton(m_alignments[i], i);
    font->addWidget(m_alignments[i], 3, 1 + i);
  }

  // The panel receives the address of m_font. OnLoad assigns into that same member and
  // WriteDisplayList looks it up in the box, so it must stay one object for the page's lifetime.
  m_fontPanel->SetLogFont(&m_font);
  m_fontPanel->AttachToDialog(this);
  // The "apply to all" check box is left out on purpose of this list: it concerns the whole
  // display list and stays usable when no data field or attachment is shown.
  m_textControls = {fontGroup, nameLabel, sizeLabel, colourLabel, styleLabel, alignmentLabel, namePlace, sizePlace,
                    m_colour,  m_showNames};
  m_textControls.append(styles);
  for (QAbstractButton* radio : m_alignments) m_textControls.append(radio);

  connect(add, &QPushButton::clicked, this, [this] { MoveItem(true); });
  connect(remove, &QPushButton::clicked, this, [this] { MoveItem(false); });
  connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  // Up and Down depend on the current row. The signal also comes when code changes the row, so
  // UpdateControls can run in the middle of a MoveItem.
  connect(m_shown, &QListWidget::currentRowChanged, this, [this](int) { UpdateControls(); });
  // This and the connections below use signals that setChecked does not emit, so the values OnLoad
  // puts into the controls do not count as edits.
  connect(m_showNames, &QCheckBox::clicked, this, [this] { Changed(); });
  connect(m_applyToAll, &QCheckBox::clicked, this, [this](bool on) {
    g_applyToAllBoxes = on;
    Changed();
  });
  connect(alignments, &QButtonGroup::idClicked, this, [this](int alignment) {
    m_alignment = alignment;
    Changed();
  });
  connect(namePlace, &QComboBox::activated, this, [this] { Changed(); });
  connect(sizePlace, &QComboBox::activated, this, [this] { Changed(); });
  for (QWidget* style : styles)
    connect(static_cast<QAbstractButton*>(style), &QAbstractButton::clicked, this, [this] { Changed(); });
}

BoxContentPage::~BoxContentPage() = default;

int BoxContentPage::GetHelpTopic() const { return kContentHelpTopicId; }

// Returns null for an unknown id. UpdateControls uses the result unchecked, so Remove, Up and Down
// must remain direct children of the page and keep their ids.
QAbstractButton* BoxContentPage::GetButton(int id) const {
  for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

QList<int> BoxContentPage::CodesOf(const QListWidget* list) {
  QList<int> codes;
  for (int i = 0; i < list->count(); ++i) codes.append(ContentCodeOf(list->item(i)));
  return codes;
}

void BoxContentPage::AddAvailable(const QString& text, int code) { m_available->addItem(ContentItem(text, code)); }

// Starts over with everything in the available list and nothing shown. Without a box only the box
// text, the notes and the four separators are offered; without a model the data fields are
// missing.
void BoxContentPage::FillLists() {
  m_available->clear();
  m_shown->clear();
  AddAvailable(LoadResourceString(kContentBoxText), BoxDisplayList::kBoxText);
  AddAvailable(LoadResourceString(kNotesTextId), BoxDisplayList::kNotes);
  const DiagramModel* model = m_box ? m_box->GetModel() : nullptr;
  if (model) {
    const DataFieldList& fields = model->GetDataFields();
    const int count = std::min(fields.GetFieldCount(), kMaxDataFields);
    for (int i = 0; i < count; ++i) {
      const DataField* field = fields.GetField(i);
      AddAvailable(LoadResourceString(kContentDataPrefixText) + (field ? field->GetName() : QString()),
                   BoxDisplayList::kFirstDataField + i);
    }
  }
  if (m_box) {
    const AttachmentList& attachments = m_box->GetAttachments();
    // The highest code this allows is 254. That stays clear of the removed mark and still fits the
    // quint8 that WriteDisplayList casts to.
    const int count = std::min(attachments.GetCount(), kLastAttachmentCode - BoxDisplayList::kFirstAttachment + 1);
    for (int i = 0; i < count; ++i) {
      QString text = attachments.GetField(i, AttachmentList::kDescriptionField);
      if (text.isEmpty()) text = attachments.GetField(i, AttachmentList::kAttachmentField);
      AddAvailable(LoadResourceString(kContentAttachmentPrefixText) + text, BoxDisplayList::kFirstAttachment + i);
    }
  }
  for (int i = 0; i < 4; ++i) AddAvailable(LoadResourceString(kFirstSeparatorTextId + i), kNewLineCode + i);
}

void BoxContentPage::OnLoad(DiagramObject*) {
  FillLists();
  // Cleared here for the early return on an empty list, and again after the replay below, because
  // MoveItem sets it.
  m_changed = false;
  m_loaded = m_list;
  m_applyToAll->setChecked(g_applyToAllBoxes);
  if (m_list.GetCount() == 0) {
    UpdateControls();
    return;
  }
  // MoveItem inserts behind the current shown row and then selects the new item, so the stored
  // order survives: for codes 4, 3 the first lands in row 0 and the second in row 1. A code
  // without a matching available item is passed over, as is a repeated one that is not a
  // separator. The inner loop must stop after a move, since the list it walks may have lost a row.
  for (const quint8 code : m_list.GetCodes()) {
    for (int i = 0; i < m_available->count(); ++i) {
      if (ContentCodeOf(m_available->item(i)) != code) continue;
      m_available->setCurrentRow(i);
      MoveItem(true);
      break;
    }
  }
  m_changed = false;
  UpdateControls();
  // The display list stores a font index, not a font. WriteDisplayList makes the reverse lookup.
  if (m_box) m_font = m_box->GetLogFont(m_list.GetFontIndex());
  m_fontPanel->UpdateControls();
  m_colorIndex = m_list.GetTextColor();
  m_colour->SetColor(GetPaletteColor(m_colorIndex));
  // Choosing Automatic later brings back the colour that was loaded.
  m_colour->SetDefaultColor(GetPaletteColor(m_colorIndex));
  // The value indexes m_alignments, so a stored 7 becomes 2.
  m_alignment = std::clamp<int>(m_list.GetAlignment(), 0, 2);
  m_alignments[m_alignment]->setChecked(true);
  m_showNames->setChecked(m_list.GetShowFieldNames() != 0);
}

// A data field leaves one list and enters the other. A separator being added stays in the source,
// and one being removed is deleted without going back. With nothing selected, neither the lists
// nor the changed flag are touched.
void BoxContentPage::MoveItem(bool add) {
  QListWidget* source = add ? m_available : m_shown;
  QListWidget* target = add ? m_shown : m_available;
  const int row = source->currentRow();
  QListWidgetItem* selected = source->currentItem();
  if (!selected) return;
  const int code = ContentCodeOf(selected);
  const QString text = selected->text();
  const bool stays = add && ContentStaysAvailable(code);
  if (!stays) {
    // takeItem gives up ownership, hence the delete; code and text were read before it. The
    // selection stays at the same row or falls back to the last: removing row 4 of five items
    // selects row 3.
    delete source->takeItem(row);
    if (source->count() > 0) source->setCurrentRow(std::min(row, source->count() - 1));
  }
  if (add || !ContentStaysAvailable(code)) {
    const int at = target->currentItem() ? target->currentRow() + 1 : target->count();
    target->insertItem(at, ContentItem(text, code));
    target->setCurrentRow(at);
  }
  UpdateControls();
  Changed();
}

// The target is checked before the item is taken out. With three items, row 2 moved by 1 would
// give 3 and is refused; row 1 moved by 1 is reinserted at 2, the end of the two that remain. No
// selection gives row -1 and does nothing.
void BoxContentPage::MoveSelected(int step) {
  const int row = m_shown->currentRow();
  const int to = row + step;
  if (row < 0 || to < 0 || to >= m_shown->count()) return;
  QListWidgetItem* item = m_shown->takeItem(row);
  m_shown->insertItem(to, item);
  m_shown->setCurrentRow(to);
  UpdateControls();
  Changed();
}

void BoxContentPage::UpdateControls() {
  const int count = m_shown->count();
  const int row = m_shown->currentRow();
  GetButton(kRemoveButton)->setEnabled(isEnabled() && count > 0);
  GetButton(kUpButton)->setEnabled(isEnabled() && row > 0);
  GetButton(kDownButton)->setEnabled(isEnabled() && row >= 0 && row < count - 1);
  // Attachment codes lie above those of the data fields, so one comparison covers both kinds.
  bool fields = false;
  for (const int code : CodesOf(m_shown))
    if (code >= BoxDisplayList::kFirstDataField) fields = true;
  for (QWidget* control : m_textControls) control->setEnabled(isEnabled() && fields);
}

void BoxContentPage::OnColorChanged(COLORREF colour) {
  // Automatic is a marker rather than a colour, so it has to be replaced before the palette
  // lookup.
  if (colour == kAutomaticColor) colour = m_colour->GetDefaultColor();
  m_colorIndex = GetPaletteIndex(colour);
  Changed();
}

void BoxContentPage::Changed() {
  m_changed = true;
  NotifyModified(true);
}

// The flag covers edits still sitting in the widgets, which m_list does not know about yet. The
// comparison covers a list replaced since the load. Writing the list does not clear either;
// loading does.
bool BoxContentPage::IsChanged() const { return m_changed || !(m_list == m_loaded); }

void BoxContentPage::WriteDisplayList(BoxDisplayList& target) {
  const QList<int> codes = CodesOf(m_shown);
  m_list.SetSize(static_cast<int>(codes.size()));
  for (int i = 0; i < codes.size(); ++i) m_list.SetAt(i, static_cast<quint8>(codes[i]));
  m_list.SetShowFieldNames(m_showNames->isChecked() ? 1 : 0);
  if (m_box) {
    // A negative index leaves the list's previous font index in place, as does a page without a
    // box.
    const int index = m_box->GetFontIndex(m_font);
    if (index >= 0) m_list.SetFontIndex(static_cast<qint16>(index));
  }
  m_list.SetTextColor(static_cast<quint8>(m_colorIndex));
  m_list.SetAlignment(static_cast<quint8>(m_alignment));
  target = m_list;
}

LRESULT BoxContentPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgColorChosen) {
    OnColorChanged(static_cast<COLORREF>(wParam));
    return 1;
  }
  return PropertyPage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
