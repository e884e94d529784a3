#pragma once

// The one rule for a statement that a data source may be sent on the user's
// behalf: a single query that only reads.

#include <QString>

namespace vorrel {

// One statement that reads: SELECT or WITH first, no second statement after
// a semicolon outside quotes (trailing semicolons are allowed).
bool IsSingleQuery(const QString& select);

}  // namespace vorrel
