#pragma once

// The Find and Replace dialog's two combo boxes filled from the program's
// find and replace histories, each showing its last entry.

class QComboBox;

namespace vorrel {

void FillHistoryCombos(QComboBox* findCombo, QComboBox* replaceCombo);

}  // namespace vorrel
