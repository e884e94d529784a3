/*
 * Owns at most one codec per directory entry and lends it out by plain pointer.
 */
#include "engine/model/section_registry.h"

namespace vorrel {

SectionRegistry::SectionRegistry() = default;
SectionRegistry::~SectionRegistry() = default;

void SectionRegistry::Register(int entry, std::unique_ptr<SectionCodec> codec) {
  // Assigning destroys any codec already held for the entry, so pointers Find gave out for it
  // dangle.
  m_codecs[entry] = std::move(codec);
}

const SectionCodec* SectionRegistry::Find(int entry) const {
  const auto it = m_codecs.find(entry);
  return it == m_codecs.end() ? nullptr : it->second.get();
}

}  // namespace vorrel
