/*
 * Finds, appends and removes a table's member boxes by pointer; a box added twice is listed twice,
 * and one removal takes out only the earlier entry.
 */
#include "layout/deployment_table.h"

#include <algorithm>

namespace vorrel {

bool DeploymentTable::ContainsMember(const Box* box) const {
  return std::find(m_members.begin(), m_members.end(), box) != m_members.end();
}

void DeploymentTable::AddMember(Box* box) {
  if (box) m_members.push_back(box);
}

void DeploymentTable::RemoveMember(const Box* box) {
  const auto it = std::find(m_members.begin(), m_members.end(), box);
  if (it != m_members.end()) m_members.erase(it);
}

}  // namespace vorrel
