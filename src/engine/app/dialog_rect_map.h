#pragma once

// Where dialogs were last placed on the screen, by a fixed key per dialog.
// Dialogs that remember their place move to the stored top-left corner when
// they open and record their rectangle on every move; the preference store
// keeps the map across runs.

#include "engine/platform/geometry.h"

#include <map>

namespace vorrel {

class DialogRectMap {
 public:
  // Keys the map is known to hold; any 32-bit key is accepted.
  static constexpr int kConnectionsWindow = 6;
  static constexpr int kPreferencesDialog = 28;

  // 1 and the stored rectangle when the key is present, else 0.
  int Lookup(int key, Rect& rect) const;
  // The rectangle stored for key, created empty when missing.
  Rect& operator[](int key) { return m_rects[key]; }

  int GetCount() const { return static_cast<int>(m_rects.size()); }
  void RemoveAll() { m_rects.clear(); }
  // In key order, so the stored form is the same for the same map.
  const std::map<int, Rect>& Entries() const { return m_rects; }

 private:
  std::map<int, Rect> m_rects;
};

// The one map of the process.
DialogRectMap& GetDialogRectMap();

}  // namespace vorrel
