#pragma once

// A hash for the short texts that the text caches of measuring and drawing
// key on: FNV-1a over the UTF-16 units, far quicker for words than the
// seeded hash of the library's containers.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vorrel {

struct TextHash {
  std::size_t operator()(const QString& text) const noexcept {
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : text) h = (h ^ c.unicode()) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

}  // namespace vorrel
