#pragma once

#include <QString>

namespace vorrel::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and TMPDIR at one fresh folder for the
// whole test run, so no test reads or writes the developer's own settings.
// Returns false when the folder cannot be made.
bool IsolateUserFolders();

// The folder made by IsolateUserFolders.
QString IsolatedRoot();

// A fixture file under tests/fixtures.
QString FixturePath(const QString& relative);

}  // namespace vorrel::test
