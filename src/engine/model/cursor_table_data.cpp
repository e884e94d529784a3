/*
 * Builds, as compile-time constants, the tables that give each grip, main cursor index and tool
 * number its resource number and Qt shape. The main and tool tables draw their program cursors
 * through ProgramCursor from one list, so a shape changed there changes in both. The grip table
 * holds its own entries. The functions at the end hand the tables out as read-only spans.
 */
#include "engine/model/cursor_table_data.h"

#include <array>

namespace vorrel {

namespace {

// The rectangle tracker's sizing cursors; grips 4 to 7 repeat 0 to 3.
constexpr CursorEntry kNorthWestSouthEast{30983, Qt::SizeFDiagCursor};
constexpr CursorEntry kNorthSouth{30985, Qt::SizeVerCursor};
constexpr CursorEntry kNorthEastSouthWest{30984, Qt::SizeBDiagCursor};
constexpr CursorEntry kWestEast{30986, Qt::SizeHorCursor};
constexpr std::array<CursorEntry, kGripCursorCount> kGripCursors = {
    kNorthWestSouthEast, kNorthSouth, kNorthEastSouthWest, kWestEast,
    kNorthWestSouthEast, kNorthSouth, kNorthEastSouthWest, kWestEast,
    CursorEntry{30988, Qt::SizeAllCursor}, CursorEntry{30987, Qt::SizeAllCursor},
};

// The program's own cursors by resource number. Until the program ships its
// own images, each is shown with the system shape closest to its use.
constexpr CursorEntry kProgramCursors[] = {
    {2053, Qt::DragMoveCursor},     {2054, Qt::DragCopyCursor}, {2055, Qt::DragLinkCursor},
    {2056, Qt::WhatsThisCursor},    {2057, Qt::SplitVCursor},   {2058, Qt::SplitHCursor},
    {2059, Qt::PointingHandCursor}, {2060, Qt::CrossCursor},    {2061, Qt::CrossCursor},
    {2062, Qt::CrossCursor},        {2063, Qt::CrossCursor},    {2064, Qt::CrossCursor},
    {2065, Qt::CrossCursor},        {2066, Qt::IBeamCursor},    {2067, Qt::ArrowCursor},
    {2068, Qt::CrossCursor},        {2069, Qt::CrossCursor},    {2070, Qt::CrossCursor},
    {2092, Qt::CrossCursor},        {2471, Qt::OpenHandCursor},
};

// A number without an entry in kProgramCursors is kept but paired with the arrow, so a mistyped
// number in the tables below still compiles and shows up only as an arrow.
constexpr CursorEntry ProgramCursor(int resourceId) {
  for (const CursorEntry& e : kProgramCursors) {
    if (e.resourceId == resourceId) return e;
  }
  return {resourceId, Qt::ArrowCursor};
}

// The place in this array is the index callers use, so its order must match MainCursor in the
// header. System cursors take 0 to 10 and program cursors start at 11: 2054 lands at 12,
// kDropOnBoxCursor, and 2092 at 29, kNavigatorPickCursor.
constexpr std::array<CursorEntry, kMainCursorCount> kMainCursors = {
    CursorEntry{0, Qt::ArrowCursor},
    CursorEntry{0, Qt::IBeamCursor},
    CursorEntry{0, Qt::WaitCursor},
    CursorEntry{0, Qt::CrossCursor},
    CursorEntry{0, Qt::UpArrowCursor},
    CursorEntry{0, Qt::SizeAllCursor},
    CursorEntry{0, Qt::SizeFDiagCursor},
    CursorEntry{0, Qt::SizeBDiagCursor},
    CursorEntry{0, Qt::SizeHorCursor},
    CursorEntry{0, Qt::SizeVerCursor},
    CursorEntry{0, Qt::ForbiddenCursor},
    ProgramCursor(2053), ProgramCursor(2054), ProgramCursor(2055), ProgramCursor(2056),
    ProgramCursor(2057), ProgramCursor(2058), ProgramCursor(2059), ProgramCursor(2060),
    ProgramCursor(2061), ProgramCursor(2062), ProgramCursor(2063), ProgramCursor(2064),
    ProgramCursor(2065), ProgramCursor(2066), ProgramCursor(2067), ProgramCursor(2068),
    ProgramCursor(2069), ProgramCursor(2070), ProgramCursor(2092), ProgramCursor(2471),
};

// Tools may share a cursor: 4 and 8 both use 2064, and 9 to 12 alternate between 2058 and 2057.
constexpr std::array<CursorEntry, kToolCursorCount> kToolCursors = {
    ProgramCursor(2067), ProgramCursor(2066), ProgramCursor(2062), ProgramCursor(2063),
    ProgramCursor(2064), ProgramCursor(2065), ProgramCursor(2061), ProgramCursor(2060),
    ProgramCursor(2064), ProgramCursor(2058), ProgramCursor(2057), ProgramCursor(2058),
    ProgramCursor(2057), ProgramCursor(2068), ProgramCursor(2069), ProgramCursor(2070),
};

}  // namespace

// The spans point at constants of static storage, so they stay valid for the whole run.
std::span<const CursorEntry> GripCursorEntries() { return kGripCursors; }
std::span<const CursorEntry> MainCursorEntries() { return kMainCursors; }
std::span<const CursorEntry> ToolCursorEntries() { return kToolCursors; }

}  // namespace vorrel
