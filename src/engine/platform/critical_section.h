#pragma once

// A lock that the thread holding it may take again, as the text layouts,
// the layer models and the controller take theirs around shared working
// objects. Everything that takes one runs on the user-interface thread; the
// lock keeps a second entry from the same call chain harmless.

#include <mutex>

namespace vorrel {

class CriticalSection {
 public:
  void Enter() { m_mutex.lock(); }
  void Leave() { m_mutex.unlock(); }

  // Held from construction to the end of the scope.
  class Scope {
   public:
    explicit Scope(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~Scope() { m_section.Leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CriticalSection& m_section;
  };

 private:
  std::recursive_mutex m_mutex;
};

}  // namespace vorrel
