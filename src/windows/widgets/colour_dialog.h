#pragma once

// The system colour dialog as the colour popups open it: full, any colour,
// its 16 custom colours taken from the document's custom palette entries and
// copied back there when the user chose one of them. Tests answer it
// through a runner of their own.

#include "engine/platform/colorref.h"

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace vorrel {

using CustomColours = std::array<COLORREF, 16>;

struct ColourDialogAnswer {
  bool accepted = false;
  COLORREF colour = 0;
  CustomColours custom{};  // as the user left them
};

using ColourDialogRunner = std::function<ColourDialogAnswer(QWidget* parent, COLORREF initial, const CustomColours&)>;

// None puts the real dialog back.
void SetColourDialogRunner(ColourDialogRunner runner);

// The chosen colour, or none when the user cancelled.
std::optional<COLORREF> ChooseColourWithCustomColours(QWidget* parent, COLORREF initial);

}  // namespace vorrel
