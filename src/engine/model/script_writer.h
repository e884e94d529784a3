#pragma once

// Small pieces of the script writer that callers outside the compiler use.

#include <QString>
#include <QStringList>

namespace vorrel {

// "[keyword]".
QString FormatBracketKeyword(const QString& keyword);
// The text with its leading white space replaced by as many tabs.
QString NormaliseLeadingWhitespace(const QString& text);
// Script text for imported lines: a first line followed by an empty one is
// the title; then "[BYLINE]", "[HEAD]" and the other lines, each line
// followed by CR-LF. Empty for no lines.
QString BuildScriptFromLines(const QStringList& lines);

}  // namespace vorrel
