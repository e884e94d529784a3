#pragma once

// What the model asks of the tree or list control that shows one of its
// items: the item's rectangle repainted.

#include <cstdint>

namespace vorrel {

class SQLItemControl {
 public:
  virtual ~SQLItemControl() = default;
  // False while the control has no window.
  virtual bool HasWindow() const = 0;
  // Repaints the item shown under the handle (a tree handle, or a list
  // index); false when the control shows no such item.
  virtual bool InvalidateItemRect(std::uint32_t itemHandle) = 0;
};

}  // namespace vorrel
