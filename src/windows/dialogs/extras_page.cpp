/*
 * Edits a run of consecutive flags in a record through check boxes. One index ties a check box,
 * its entry in m_members and the flag at m_firstFlag plus that index. Load and Defaults fill the
 * members and then the boxes; Save goes the other way and is the only step that writes to the
 * record. The two derived pages supply just the first flag and the table of texts and control
 * numbers.
 */
#include "windows/dialogs/extras_page.h"

#include "engine/model/default_model_properties.h"
#include "engine/platform/string_table.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vorrel {

ExtrasPage::ExtrasPage(int firstFlag, const std::array<Binding, kFlagCount>& bindings, QWidget* parent)
    : QWidget(parent), m_firstFlag(firstFlag) {
  auto* frame = new QGroupBox(this);
  auto* frameLayout = new QVBoxLayout(frame);
  // An entry's place in the table picks its flag: with first flag 7, entry 2 edits flag 9.
  // Reordering entries would tie texts to other flags.
  for (size_t member = 0; member < bindings.size(); ++member) {
    auto* box = new QCheckBox(LoadResourceString(bindings[member].textId), frame);
    box->setObjectName(QStringLiteral("control%1").arg(bindings[member].controlId));
    frameLayout->addWidget(box);
    m_boxes[member] = box;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
}

void ExtrasPage::Load(const BreakCharacterFlags& record) {
  for (int member = 0; member < kFlagCount; ++member)
    m_members[static_cast<size_t>(member)] = record.flags[static_cast<size_t>(m_firstFlag + member)];
  ShowMembers();
}

bool ExtrasPage::Save(BreakCharacterFlags& record) {
  ReadControls();
  for (int member = 0; member < kFlagCount; ++member) {
    qint32& flag = record.flags[static_cast<size_t>(m_firstFlag + member)];
    if (flag == m_members[static_cast<size_t>(member)]) continue;
    flag = m_members[static_cast<size_t>(member)];
    m_changed = true;
  }
  // Save does not clear m_changed, so the result also covers changes written by earlier calls.
  return m_changed;
}

// Only the page changes; the record gets the defaults with the next Save, which counts just the
// flags that differ.
void ExtrasPage::Defaults() {
  const BreakCharacterFlags& defaults = DefaultDiagramExtras();
  for (int member = 0; member < kFlagCount; ++member)
    m_members[static_cast<size_t>(member)] = defaults.flags[static_cast<size_t>(m_firstFlag + member)];
  ShowMembers();
}

void ExtrasPage::PlaceAt(const QWidget* placeholder) {
  // pos() is relative to the placeholder's parent, so the page needs the same parent to land on
  // it.
  if (placeholder) move(placeholder->pos());
}

void ExtrasPage::ReadControls() {
  for (size_t member = 0; member < m_boxes.size(); ++member) m_members[member] = m_boxes[member]->isChecked() ? 1 : 0;
}

void ExtrasPage::ShowMembers() {
  for (size_t member = 0; member < m_boxes.size(); ++member) m_boxes[member]->setChecked(m_members[member] != 0);
}

// Covers the flags from 7 on. The hidden box at index 5 still takes part in Load and Save, so flag
// 12 keeps its on or off state.
EXTRAS_INDICATORS_DLG::EXTRAS_INDICATORS_DLG(QWidget* parent)
    : ExtrasPage(7,
                 {{{2236, 91421},
                   {2235, 91422},
                   {2238, 91423},
                   {2239, 91424},
                   {2237, 91425},
                   {kOutlineNumbersControl, 91426},
                   {2316, 91427}}},
                 parent) {
  // Kept for the record's sake; the outline numbers its boxes by itself.
  GetCheckBox(5)->hide();
}

// Covers the flags from 0 on, in table order rather than control order: 2401 is flag 0 and 2398 is
// flag 1.
EXTRAS_PUNCTUATION_DLG::EXTRAS_PUNCTUATION_DLG(QWidget* parent)
    : ExtrasPage(
          0,
          {{{2401, 91414}, {2398, 91415}, {2396, 91416}, {2400, 91417}, {2395, 91418}, {2397, 91419}, {2399, 91420}}},
          parent) {}

}  // namespace vorrel
