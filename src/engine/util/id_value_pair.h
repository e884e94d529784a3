#pragma once

// One row of the program's fixed tables of two numbers (undo action names,
// metafile record kinds and others). Such tables end with a row whose key
// is -1.

#include <QtGlobal>

namespace vorrel {

struct IdValuePair {
  qint32 key = -1;
  qint32 value = -1;

  friend constexpr bool operator==(const IdValuePair&, const IdValuePair&) = default;
};

// The value of the first row with key, walking the table up to its end row;
// notFound when the end row comes first.
constexpr qint32 FindIdValue(const IdValuePair* table, qint32 key, qint32 notFound) {
  for (const IdValuePair* row = table; row->key != -1; ++row) {
    if (row->key == key) return row->value;
  }
  return notFound;
}

}  // namespace vorrel
