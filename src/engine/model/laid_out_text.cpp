/*
 * Creates the run list on first writable access; const reads share one static empty list.
 */
#include "engine/model/laid_out_text.h"

namespace vorrel {

SubObjectList& LaidOutText::Get() {
  if (!m_runs) m_runs = std::make_unique<SubObjectList>();
  return *m_runs;
}

const SubObjectList& LaidOutText::Get() const {
  static const SubObjectList kNone;
  return m_runs ? *m_runs : kNone;
}

}  // namespace vorrel
