#pragma once

// User-visible texts by numeric id. The texts live in resources/strings/*.tsv,
// compiled into the program; every id is unique across those files.

#include <QString>

namespace vorrel {

// The text of string id; an empty text for an unknown id.
QString LoadResourceString(int id);

// True when the id has a text.
bool HasResourceString(int id);

}  // namespace vorrel
