/*
 * Appends stored search texts to two combo boxes, either of which may be null.
 */
#include "windows/widgets/find_history_combos.h"

#include "engine/util/find_history.h"

#include <QComboBox>

namespace vorrel {

namespace {

void Fill(QComboBox* combo, const QStringList& texts) {
  if (!combo) return;
  combo->addItems(texts);
  // Counted on the combo, since older entries may precede the added ones.
  if (!texts.isEmpty()) combo->setCurrentIndex(combo->count() - 1);
}

}  // namespace

void FillHistoryCombos(QComboBox* findCombo, QComboBox* replaceCombo) {
  Fill(findCombo, GetFindHistory());
  Fill(replaceCombo, GetReplaceHistory());
}

}  // namespace vorrel
