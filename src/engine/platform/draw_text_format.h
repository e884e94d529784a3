#pragma once

namespace vorrel {

// Format flags of CDC::DrawText. The numbers are fixed: callers combine them
// as stored values (0x824 is a single centred line without prefixes).
inline constexpr unsigned kDtTop = 0x0;
inline constexpr unsigned kDtLeft = 0x0;
inline constexpr unsigned kDtCenter = 0x1;
inline constexpr unsigned kDtRight = 0x2;
inline constexpr unsigned kDtVCenter = 0x4;  // single lines only
inline constexpr unsigned kDtBottom = 0x8;   // single lines only
inline constexpr unsigned kDtWordBreak = 0x10;
inline constexpr unsigned kDtSingleLine = 0x20;
inline constexpr unsigned kDtExpandTabs = 0x40;  // stops every 8 average character widths
inline constexpr unsigned kDtNoClip = 0x100;
inline constexpr unsigned kDtCalcRect = 0x400;      // measure only, draw nothing
inline constexpr unsigned kDtNoPrefix = 0x800;      // otherwise "&&" shows "&" and a single "&" is dropped
inline constexpr unsigned kDtEndEllipsis = 0x8000;  // a cut-off line ends in "..."

}  // namespace vorrel
