#pragma once

// What a pass read the last time it ran, kept as one flat run of values,
// beside what it reads now. A pass that reads exactly what it read before
// makes what it made before: when the two readings are equal, the caller
// puts the earlier result back instead of running the pass again.

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace vorrel {

class InputRecord {
 public:
  // An object's address, kept only as a number to compare, never followed.
  static qint64 Identity(const void* p) { return static_cast<qint64>(reinterpret_cast<quintptr>(p)); }

  // Starts a new reading; the kept one stays until Keep.
  void Begin(std::size_t expected) {
    m_reading.clear();
    m_matched = 0;
    m_diverged = !m_kept;
    if (m_diverged) m_reading.reserve(expected);
  }
  // Inline wherever it is called, as the compare below: a memo calls it for
  // every few values of a large layer.
  Q_ALWAYS_INLINE void Add(std::initializer_list<qint64> values) { Add(values.begin(), values.size()); }
  // A small record of plain bytes, packed into whole values.
  template <typename T>
  void AddBytes(const T& bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    constexpr std::size_t kValues = (sizeof(T) + sizeof(qint64) - 1) / sizeof(qint64);
    qint64 packed[kValues] = {};
    std::memcpy(packed, &bytes, sizeof(T));
    Add(packed, kValues);
  }

  // A reading was kept: without one, every reading differs from it and
  // the caller makes its result anew.
  bool HasKept() const { return m_kept; }
  // A reading is kept and the one just made equals it.
  bool Matches() const { return !m_diverged && m_matched == m_keptValues.size(); }
  // The reading just made becomes the kept one.
  void Keep() {
    if (Matches()) return;
    if (!m_diverged) Diverge();
    m_keptValues.swap(m_reading);
    m_kept = true;
  }
  void Forget() {
    m_kept = false;
    m_keptValues.clear();
    m_reading.clear();
    m_matched = 0;
    m_diverged = true;
  }

 private:
  // While the reading equals the kept one it is only compared with it, not
  // copied: after a drag that is every value of a large layer. That compare
  // runs for every few values a memo reads, so it stays inline, a plain
  // loop over a handful of values rather than a call into the library; the
  // copy once they part is out of line.
  Q_ALWAYS_INLINE void Add(const qint64* values, std::size_t count) {
    if (!m_diverged && m_matched + count <= m_keptValues.size() && EqualsKept(values, count)) {
      m_matched += count;
      return;
    }
    AddParted(values, count);
  }
  bool EqualsKept(const qint64* values, std::size_t count) const {
    const qint64* kept = m_keptValues.data() + m_matched;
    qint64 differences = 0;
    for (std::size_t i = 0; i < count; ++i) differences |= values[i] ^ kept[i];
    return differences == 0;
  }
  Q_NEVER_INLINE void AddParted(const qint64* values, std::size_t count) {
    if (!m_diverged) Diverge();
    m_reading.insert(m_reading.end(), values, values + count);
  }
  // The values read so far, all equal to the kept ones, written out.
  void Diverge() {
    m_diverged = true;
    m_reading.assign(m_keptValues.begin(), m_keptValues.begin() + static_cast<std::ptrdiff_t>(m_matched));
  }

  std::vector<qint64> m_reading;
  std::vector<qint64> m_keptValues;
  std::size_t m_matched = 0;
  bool m_diverged = true;
  bool m_kept = false;
};

}  // namespace vorrel
