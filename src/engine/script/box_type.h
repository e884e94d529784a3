#pragma once

// Box types: the part a box plays in the structure its script builds (the
// head of an IF, CASE or tree, a plain box, a loop's head or UNTIL). Stored
// as byte 2 of a box's format; the names are those of the default-format
// entries. Type 5 exists in stored files but no rule reads it.

namespace vorrel {

enum BoxType : int {
  kBoxTypeIfHead = 0,
  kBoxTypeRegular = 1,
  kBoxTypeCaseHead = 2,
  kBoxTypeTree = 3,
  kBoxTypeTreeHead = 4,
  kBoxTypeLoopHead = 6,
  kBoxTypeLoopUntil = 7,
};

}  // namespace vorrel
