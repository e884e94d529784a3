/*
 * Finds the name of an undo action in two stages: the table turns the code into a string id, and
 * the id is loaded as text.
 */
#include "engine/view/undo_action_names.h"

#include "engine/platform/string_table.h"

namespace vorrel {

// Sized for one row per code plus the end row. Ids may repeat, as 6497 does for codes 34, 35 and
// 62, so an id cannot be turned back into a code.
const IdValuePair UndoActionNameTable[kLastUndoAction + 1] = {
    {1, 6511},  {2, 6334},  {3, 6467},  {4, 6333},  {5, 6335},  {6, 6336},  {7, 6688},  {8, 6491},  {9, 6492},
    {10, 6468}, {11, 6469}, {12, 6470}, {13, 6510}, {14, 6687}, {15, 6471}, {16, 6684}, {17, 6685}, {18, 6686},
    {19, 6472}, {20, 6473}, {21, 6474}, {22, 6475}, {23, 6476}, {24, 6829}, {25, 6507}, {26, 6503}, {27, 6504},
    {28, 6506}, {29, 6505}, {30, 6508}, {31, 6470}, {32, 6477}, {33, 6478}, {34, 6497}, {35, 6497}, {36, 6479},
    {37, 6480}, {38, 6481}, {39, 6493}, {40, 6681}, {41, 6682}, {42, 6683}, {43, 6500}, {44, 6501}, {45, 6502},
    {46, 6526}, {47, 6526}, {48, 6757}, {49, 6482}, {50, 6483}, {51, 6495}, {52, 6484}, {53, 6485}, {54, 6486},
    {55, 6487}, {56, 6488}, {57, 6489}, {58, 6490}, {59, 6496}, {60, 6498}, {61, 6499}, {62, 6497}, {63, 6494},
    {64, 6752}, {65, 6753}, {66, 6754}, {67, 6755}, {68, 6756}, {69, 239},  {-1, -1},
};

int GetUndoActionNameId(int actionCode) { return FindIdValue(UndoActionNameTable, actionCode, -1); }

QString GetUndoActionName(int actionCode) {
  // The -1 fallback is not a string id, so it is caught before the resource lookup.
  const int id = GetUndoActionNameId(actionCode);
  return id < 0 ? QString() : LoadResourceString(id);
}

}  // namespace vorrel
