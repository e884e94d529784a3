#pragma once
// The lane offsets of a header list in lane order, for the deployment table
// tests.

#include "engine/model/deployment_header_list.h"

#include <vector>

namespace vorrel::test {

inline std::vector<int> Offsets(const DeploymentHeaderList& list) {
  std::vector<int> offsets;
  for (const DeploymentHeader* h = list.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
    offsets.push_back(h->GetLaneOffset());
  return offsets;
}

}  // namespace vorrel::test
