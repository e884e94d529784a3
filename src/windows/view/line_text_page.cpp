/*
 * Ties three button groups to three values of the snapshot, using each button's index as the value
 * stored. A click goes through m_index and Store to the snapshot and then reports a change; OnLoad
 * goes the other way and checks the matching buttons. OnCopyFrom leaves m_index and the buttons
 * alone, so OnLoad must follow it.
 */
#include "windows/view/line_text_page.h"

#include "engine/model/object_format.h"
#include "engine/platform/string_table.h"
#include "windows/view/line_page_buttons.h"
#include "windows/widgets/control_messages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

namespace vorrel {

namespace {

// The captions of a group are looked up as its first id plus the button index, such as 41866 + 2
// for Below, so their order must match that of the buttons.
enum LineTextPageTextId {
  kLineTextPositionText = 41865,
  kLineTextAboveText,
  kLineTextOnLineText,
  kLineTextBelowText,
  kLineTextAlignmentText,
  kLineTextLeftText,
  kLineTextCenterText,
  kLineTextRightText,
  kLineTextLocateText,
  kLineTextStartText,
  kLineTextEndText,
};
// The id ranges adjoin: 2363 to 2365, 2366 to 2368, then 2369 and 2370. One more button in either
// of the first two groups would take an id of the next.
constexpr int kLineTextFirstPositionRadio = 2363;
constexpr int kLineTextFirstAlignmentButton = 2366;
constexpr int kLineTextFirstEndRadio = 2369;

}  // namespace

LineTextPage::LineTextPage(QWidget* parent) : PropertyPage(parent) {
  for (QButtonGroup*& group : m_groups) group = new QButtonGroup(this);
  auto* grid = new QGridLayout(this);
  QGridLayout* position = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineTextPositionText), this), 0, 0);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kLineTextAboveText + i), this);
    SetControlId(radio, kLineTextFirstPositionRadio + i);
    m_groups[kPositionGroup]->addButton(radio, i);
    position->addWidget(radio, i, 0);
  }
  m_alignmentBox = new QGroupBox(LoadResourceString(kLineTextAlignmentText), this);
  QGridLayout* alignment = AddFramedGroup(grid, m_alignmentBox, 0, 1);
  // Listed out, because the picture numbers do not follow the index order: left, centre and right
  // are 127, 129 and 128.
  const int pictures[3] = {kPictureAlignLeft, kPictureAlignCenter, kPictureAlignRight};
  for (int i = 0; i < 3; ++i)
    alignment->addWidget(AddLinePictureButton(this, m_groups[kAlignmentGroup], i, kLineTextLeftText + i,
                                              kLineTextFirstAlignmentButton + i, pictures[i]),
                         0, i);
  m_alignmentBox->hide();
  // The buttons were created with the page as parent, so each is hidden along with the box.
  for (QAbstractButton* button : m_groups[kAlignmentGroup]->buttons()) button->hide();
  QGridLayout* end = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineTextLocateText), this), 1, 0);
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kLineTextStartText + i), this);
    SetControlId(radio, kLineTextFirstEndRadio + i);
    m_groups[kEndGroup]->addButton(radio, i);
    end->addWidget(radio, i, 0);
  }
  grid->setRowStretch(2, 1);
  for (int group = 0; group < kGroupCount; ++group)
    connect(m_groups[group], &QButtonGroup::idClicked, this, [this, group](int index) {
      m_index[group] = index;
      // Store reads m_index, so the index has to be set first.
      Store(group);
      NotifyModified(true);
    });
}

LineTextPage::~LineTextPage() = default;

QAbstractButton* LineTextPage::GetButton(int group, int index) const { return m_groups[group]->button(index); }

void LineTextPage::Store(int group) {
  if (!m_format) return;
  switch (group) {
    case kPositionGroup:
      // In spite of its name, this value holds the position above, on or below the line; the
      // alignment is kept with the text values.
      m_format->line[kLineTextAlignment] = m_index[group];
      break;
    case kAlignmentGroup:
      m_format->text.alignment = m_index[group];
      break;
    default:
      m_format->line[kLineTextEnd] = m_index[group];
      break;
  }
}

void LineTextPage::OnLoad(DiagramObject*) {
  if (!m_format) return;
  m_index[kPositionGroup] = m_format->line[kLineTextAlignment];
  m_index[kAlignmentGroup] = m_format->text.alignment;
  m_index[kEndGroup] = m_format->line[kLineTextEnd];
  // A value without a button leaves its group unchecked and stays in the snapshot, as only a click
  // calls Store.
  for (int group = 0; group < kGroupCount; ++group) CheckGroupButton(m_groups[group], m_index[group]);
}

bool LineTextPage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  m_format->line[kLineTextAlignment] = defaults->line[kLineTextAlignment];
  m_format->text.alignment = defaults->text.alignment;
  m_format->line[kLineTextEnd] = defaults->line[kLineTextEnd];
  return true;
}

}  // namespace vorrel
