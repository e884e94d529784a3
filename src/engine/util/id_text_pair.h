#pragma once

// One entry of the program's static id/text tables (colour names,
// separators, formula operators and others).

#include <QString>

namespace vorrel {

struct IdTextPair {
  int id = -1;
  QString text;

  IdTextPair() = default;
  IdTextPair(int pairId, QString pairText) : id(pairId), text(std::move(pairText)) {}

  friend bool operator==(const IdTextPair&, const IdTextPair&) = default;
};

}  // namespace vorrel
