#pragma once

// The library's own string table, compiled in from resources/scriptlib/strings.tsv.

#include <cstddef>

namespace scrib {

inline constexpr int kTextSlotCount = 3;
inline constexpr std::size_t kTextSlotSize = 100;

// String id + 100 * group (group 1 counts as 0), loaded into one of three text
// slots so that up to three texts can be held at once; empty when the string
// does not exist. A slot holds 99 characters at most.
const char* MessageText(int id, int group, int slot);

// Copies string number into the buffer (cut to size - 1); false when unknown.
bool LoadString(int number, char* buffer, std::size_t size);

inline constexpr int kStatementKindCount = 25;

// Names of the statement kinds 0 to 24, used in the pairing details.
extern const char* const StatementKindNames[kStatementKindCount];

}  // namespace scrib
