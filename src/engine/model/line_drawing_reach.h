#pragma once

// How far a connector line's drawing (its text beside the route, its arrow
// heads) may reach past the bounds of its route and end centres: the margin
// its culling against the clip allows.

namespace vorrel {

inline constexpr int kLineCullMargin = 64;

}  // namespace vorrel
