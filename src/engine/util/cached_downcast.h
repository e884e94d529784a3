#pragma once

// CachedDowncast: a downcast for the paths that ask an object for its list,
// or a model for one of its lists, hundreds of thousands of times in one
// layout. dynamic_cast walks the class hierarchy and compares type names on
// every call; its answer depends only on the object's class, so the answers
// for the last few classes asked about are kept (per thread).
//
// For To derived from From along one non-virtual path, in a hierarchy where
// no class holds From more than once: the answer is then the static_cast's
// whenever dynamic_cast succeeds.

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace vorrel {

template <typename To, typename From>
To* CachedDowncast(From* from) {
  static_assert(std::is_polymorphic_v<From> && std::is_base_of_v<From, To>);
  if (!from) return nullptr;
  struct Answer {
    const std::type_info* type = nullptr;
    bool isTo = false;
  };
  thread_local std::array<Answer, 4> answers{};
  thread_local std::size_t next = 0;
  const std::type_info* type = &typeid(*from);
  for (const Answer& a : answers) {
    if (a.type == type) return a.isTo ? static_cast<To*>(from) : nullptr;
  }
  To* to = dynamic_cast<To*>(from);
  answers[next] = {type, to != nullptr};
  next = (next + 1) % answers.size();
  return to;
}

}  // namespace vorrel
