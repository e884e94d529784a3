#pragma once

// The structure to insert that the structure tool window describes before it
// sends the insert-structure command.

namespace vorrel {

class Box;

// Structure types of a request and of a template.
enum StructureType : int {
  kStructureList = 0,
  kStructureChain = 1,
  kStructureQuestion = 2,
  kStructureDecision = 3,
  kStructureTree = 4,
  kStructureLoop = 5,
  kStructureFishbone = 6,
};

struct StructureRequest {
  // Leave the new structure where the layout puts it instead of moving its
  // head box to the drop point.
  static constexpr int kKeepLayoutPosition = 8;

  int boxCount = 3;
  int structureType = kStructureList;
  int variant = 0;
  int flags = 0;
  int coordinateKind = 0;  // 0: the drop point is in screen coordinates
  int dropX = 0;
  int dropY = 0;
  Box* targetBox = nullptr;  // the box the structure goes under; null: the drop point decides

  // The program's one request.
  static StructureRequest& Global();

  void Reset() { *this = StructureRequest(); }
  // The cluster style of the structure's head box; 0 for a variant the
  // structure tool window never sends.
  int GetLayoutCode() const;
  bool IsBranchChoice() const;
};

}  // namespace vorrel
