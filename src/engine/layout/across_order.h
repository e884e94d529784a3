#pragma once

// Items (the boxes of a cluster) in the order of their centres across, equal
// centres by a distinct tie value (the list position), with moves not yet
// made of every item right of a given one. Such a move is a move of a tail
// of the order, and a move to the right keeps the order; so it is noted in
// a sum tree over the order, and an item's pending move is read from it,
// each in a logarithmic number of steps rather than a pass over the items.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace vorrel {

class AcrossOrder {
 public:
  // Item i stands at centres[i] with the tie value ties[i]; no two ties
  // are equal.
  AcrossOrder(std::vector<int> centres, const std::vector<int>& ties)
      : m_centres(std::move(centres)), m_ties(ties), m_rank(m_centres.size()), m_sums(m_centres.size() + 1, 0) {
    std::vector<std::size_t> order(m_centres.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [this](std::size_t p, std::size_t q) {
      return m_centres[p] != m_centres[q] ? m_centres[p] < m_centres[q] : m_ties[p] < m_ties[q];
    });
    for (std::size_t r = 0; r < order.size(); ++r) m_rank[order[r]] = r;
  }

  // The move noted for the item so far.
  int Pending(std::size_t item) const {
    int sum = 0;
    for (std::size_t i = m_rank[item] + 1; i > 0; i -= i & (~i + 1)) sum += m_sums[i];
    return sum;
  }
  int CentreOf(std::size_t item) const { return m_centres[item] + Pending(item); }
  // Whether p lies left of q as they stand with their pending moves.
  bool LeftOf(std::size_t p, std::size_t q) const {
    const int px = CentreOf(p);
    const int qx = CentreOf(q);
    return px != qx ? px < qx : m_ties[p] < m_ties[q];
  }
  // Every item right of the item moves right by d, which must be above 0.
  void MoveRightOf(std::size_t item, int d) {
    for (std::size_t i = m_rank[item] + 2; i < m_sums.size(); i += i & (~i + 1)) m_sums[i] += d;
  }

 private:
  std::vector<int> m_centres;
  std::vector<int> m_ties;
  std::vector<std::size_t> m_rank;
  // One-based over the ranks: the pending move of rank r is the sum of the
  // entries up to r + 1.
  std::vector<int> m_sums;
};

}  // namespace vorrel
