#pragma once

// The system's warning sound. Engine code cannot reach the desktop's bell
// itself, so the windows layer installs the sound at start-up; until then a
// beep is silent. Tests install a counter.

#include <functional>

namespace vorrel {

// Beep kinds, as the callers pass them; 0 is the default sound.
inline constexpr unsigned kDefaultBeep = 0;

void MessageBeep(unsigned kind = kDefaultBeep);

// Replaces the sound; an empty handler makes beeps silent. Returns the old one.
std::function<void(unsigned)> SetBeepHandler(std::function<void(unsigned)> handler);

}  // namespace vorrel
