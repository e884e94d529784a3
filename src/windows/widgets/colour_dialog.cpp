/*
 * Runs a colour choice through either an installed runner or the Qt dialog and returns the result.
 * The custom colours travel from the palette into the dialog and back in the answer, and a cancel
 * leaves the palette untouched.
 */
#include "windows/widgets/colour_dialog.h"

#include "engine/util/palette.h"

#include <QColorDialog>

#include <algorithm>

namespace vorrel {

namespace {

ColourDialogRunner& Runner() {
  static ColourDialogRunner runner;
  return runner;
}

ColourDialogAnswer RunSystemDialog(QWidget* parent, COLORREF initial, const CustomColours& custom) {
  // Qt keeps its custom colours per process, not per dialog, so they are loaded before each run
  // and read back after it.
  for (int i = 0; i < static_cast<int>(custom.size()); ++i) QColorDialog::setCustomColor(i, ToQColor(custom[i]));
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
  ColourDialogAnswer answer;
  answer.accepted = chosen.isValid();
  answer.colour = answer.accepted ? FromQColor(chosen) : initial;
  for (int i = 0; i < static_cast<int>(custom.size()); ++i) answer.custom[i] = FromQColor(QColorDialog::customColor(i));
  return answer;
}

}  // namespace

void SetColourDialogRunner(ColourDialogRunner runner) { Runner() = std::move(runner); }

std::optional<COLORREF> ChooseColourWithCustomColours(QWidget* parent, COLORREF initial) {
  CustomColours custom;
  for (int i = 0; i < kCustomColorCount; ++i) custom[i] = GetPaletteColor(kFirstCustomColor + i);
  // The mask drops the top byte, so Automatic (0xFF000000) opens the dialog on black.
  const ColourDialogAnswer answer =
      Runner() ? Runner()(parent, initial & 0xFFFFFF, custom) : RunSystemDialog(parent, initial & 0xFFFFFF, custom);
  if (!answer.accepted) return std::nullopt;
  // A basic colour leaves the document's custom colours alone; one of the
  // custom colours brings all sixteen over, as the user may have edited them.
  if (std::find(answer.custom.begin(), answer.custom.end(), answer.colour) != answer.custom.end()) {
    // The search compares values, so a basic colour equal to a custom one copies them too.
    for (int i = 0; i < kCustomColorCount; ++i) SetPaletteColor(kFirstCustomColor + i, answer.custom[i]);
  }
  return answer.colour;
}

}  // namespace vorrel
