#pragma once

// The application's own globals, which other subsystems read: how the program
// was started, the private clipboard format and whether the first File New
// shows the welcome screen. The program folder is program_directory.h.

#include <QString>

namespace vorrel {

// 1 when the command line asked for embedding or automation; such a start
// shows no splash and saves no preferences at the end.
extern int RunByOle;
// The id registered for the private clipboard format at start-up; 0 before.
extern unsigned ClipboardFormatId;
// The "Show Welcome Dialog" preference as start-up found it; the first File
// New and every import clear it, so the welcome screen shows at most once.
extern int ShowWelcomeOnFirstNew;

// Clipboard formats of the program by name. Ids start where the system's
// registered formats start, a name registered twice keeps its first id, and
// the MIME type that carries the format on the clipboard is derived from it.
unsigned RegisterClipboardFormat(const QString& name);
QString GetClipboardFormatName(unsigned id);
QString ClipboardFormatMimeType(unsigned id);

}  // namespace vorrel
