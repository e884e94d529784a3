/*
 * Turns a structure type and its variant into a cluster style through one table per type, and
 * holds the request that its users share. Lists and chains have no table and give 0.
 */
#include "engine/script/structure_request.h"

#include <cstddef>

namespace vorrel {

namespace {

constexpr int kQuestionStyles[] = {9, 9, 0, 11, 14, 17, 15, 19, 11, 14, 17, 16};
constexpr int kDecisionStyles[] = {21, 0, 0, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
constexpr int kTreeStyles[] = {0, 0, 0, 2, 3, 4, 5, 7, 8};
constexpr int kLoopStyles[] = {33, 34, 35, 36, 37, 38};
constexpr int kFishboneStyles[] = {39, 40, 41, 42, 43};

// N comes from the table itself, so the bound follows its length: variant 5 of kLoopStyles gives
// 38, while 6 or -1 gives 0.
template <size_t N>
int StyleAt(const int (&styles)[N], int variant) {
  return variant >= 0 && variant < static_cast<int>(N) ? styles[variant] : 0;
}

}  // namespace

StructureRequest& StructureRequest::Global() {
  // Created on the first call; its values last until they are overwritten or Reset is called.
  static StructureRequest request;
  return request;
}

int StructureRequest::GetLayoutCode() const {
  switch (structureType) {
    case kStructureQuestion: return StyleAt(kQuestionStyles, variant);
    case kStructureDecision: return StyleAt(kDecisionStyles, variant);
    case kStructureTree: return StyleAt(kTreeStyles, variant);
    case kStructureLoop: return StyleAt(kLoopStyles, variant);
    case kStructureFishbone: return StyleAt(kFishboneStyles, variant);
    default: return 0;
  }
}

bool StructureRequest::IsBranchChoice() const {
  // For these two types StructureTemplate writes variant 2 as plain items without a head.
  return variant == 2 && (structureType == kStructureQuestion || structureType == kStructureDecision);
}

}  // namespace vorrel
