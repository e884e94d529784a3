#pragma once

// The data-field definitions of a data template: an ordinary document kept
// in the data-template folder for the fields it defines. The file is only
// read, never converted or given a missing stream.

#include <QString>

namespace vorrel {

class DataFieldList;

// The first file version whose templates are previewed.
inline constexpr int kFirstTemplateVersion = 6290;

// Empties fields, then reads the template's fields into it; false (fields
// empty) for a missing file, one that is no document, a version before
// kFirstTemplateVersion or a damaged field section. A template without a
// field section gives true and no fields.
bool ReadTemplateDataFields(const QString& path, DataFieldList& fields);

}  // namespace vorrel
