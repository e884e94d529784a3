/*
 * Declares the functions that carry out embedded commands, all with one signature so that the
 * dispatcher can call them through a single pointer type. The argument sits in a buffer on the
 * dispatcher's stack, so a handler that wants to keep the text must copy it before it returns.
 * When a closing quote is set, the text from its last occurrence on has already been cut off.
 */
#pragma once

// The handlers of the embedded commands; each takes the command's argument
// (empty when there is none). DispatchCommand chooses them by the table.

namespace scrib {

void FontCommand(const char* argument);
void SizeCommand(const char* argument);
void TitleCommand(const char* argument);
void YesNoCommand(const char* argument);
void IncludeCommand(const char* argument);
void DropCommand(const char* argument);
void AutoPeriodCommand(const char* argument);
void ShowCommand(const char* argument);
void HideCommand(const char* argument);
void ParagraphCommand(const char* argument);
void MessageCommand(const char* argument);
void ExecCommand(const char* argument);
void FileCommand(const char* argument);
void ShapeCommand(const char* argument);
void EscapeCommand(const char* argument);
void AttachCommand(const char* argument);
void StyleCommand(const char* argument);
void DiagramCommand(const char* argument);
void FirstCommand(const char* argument);
void TopCommand(const char* argument);
void LineCommand(const char* argument);
void RowNamesCommand(const char* argument);
void ColumnNamesCommand(const char* argument);
void DataCommand(const char* argument);
void RowCommand(const char* argument);
void ColumnCommand(const char* argument);
void NumbersCommand(const char* argument);
void HeadsCommand(const char* argument);

}  // namespace scrib
