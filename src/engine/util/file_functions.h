#pragma once

// File and path helpers of the utility module. They keep no state, show no
// message and report failure only through their result.
//
// Paths are Linux paths ("/" separates directories). Paths kept in stored
// documents may still use "\", so the functions that take names apart treat
// both "/" and "\" as separators. Paths are never case-folded; only the
// extension tests ignore case.

#include <QString>
#include <QStringList>

namespace vorrel {

// Runs every event waiting in the calling thread's queue and returns 0, so
// that windows stay alive during long work on the user-interface thread.
int PumpMessages();

// 1 when a file or directory matches the path; "*" and "?" in the last
// component match like a directory listing.
int FileExists(const QString& path);

// 1 for "/" and for the root path of a mounted volume, with or without one
// trailing "/"; 0 otherwise.
int IsDriveRoot(const QString& path);

// 1 when the path ends in ".vrd" in any case.
int IsDocumentFileName(const QString& path);
// 1 when the path ends in ".doc" in any case.
int IsWordDocFileName(const QString& path);
// 1 when the extension is one of the picture file types.
int IsPictureFile(const QString& path);
// 1 when the extension is one that File Open accepts.
int IsOpenableFile(const QString& path);

// The text after the last separator; all of it when there is none.
QString GetFileNamePart(const QString& path);
// The path of the file of that name in the folder, whatever the case of the
// letters of the name on disk; empty when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& name);
// The text up to and including the last separator; empty when there is none.
QString GetDirectoryPart(const QString& path);
// directory + "/" + the file-name part of path.
QString MakePathInDirectory(const QString& path, const QString& directory);

// The text before the last "."; empty when there is none.
QString RemoveFileExtension(const QString& name);
// The name cut before its last "." (unchanged without one), then "." and
// the extension in lower case unless the extension is empty. The cut is made
// at the last dot anywhere, also in a directory name.
QString ReplaceFileExtension(const QString& name, const QString& extension);
// For each name the extension from its last "." on, dot included; a name
// without a dot is all extension. The names themselves are not changed.
void SplitFileExtension(const QString& name1, const QString& name2, QString& ext1, QString& ext2);
// "report.csv" gives "report_TEMP.csv": "_TEMP" before the last four characters.
QString MakeTempSiblingName(const QString& path);

// Deletes the file; a missing, busy or protected file is not an error.
void DeleteFileQuietly(const QString& path);

// Replaces the file with the text, with CR LF line ends in the local 8-bit
// encoding; an empty text is written as "Empty log". A file that cannot be
// written is passed over silently and keeps what it held.
void WriteLogFile(const QString& path, const QString& text);

// Copies the resource ":/vorrel/<type>/<id>" to the file at path, replacing
// it. 1 on success; 0 when the resource is missing or the file cannot be
// written.
int ExtractResourceToFile(int id, const QString& type, const QString& path);

// The local date and time in the user's short format.
QString FormatCurrentDateTime();

}  // namespace vorrel
