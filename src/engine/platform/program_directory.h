#pragma once

// The folder of the running program, without a trailing separator. Every file
// that ships beside the program (shape library, help, preference files, the
// two libraries) is found through it. Empty until start-up sets it.

#include <QString>

namespace vorrel {

const QString& GetProgramDirectory();
void SetProgramDirectory(const QString& directory);

// Takes the folder of the running executable; false when it is unknown.
bool InitProgramDirectory();

}  // namespace vorrel
