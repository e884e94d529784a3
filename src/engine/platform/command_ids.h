#pragma once

// The menu command ids that engine code sends as kMsgCommand (wParam the
// id) to the window that owns the command.

namespace vorrel {

using CommandId = unsigned int;

// Whether id lies in the block of commands from first to last.
inline bool InCommandRange(CommandId id, CommandId first, CommandId last) { return id >= first && id <= last; }

inline constexpr CommandId kCmdSetTextToDiagram = 32772;  // frame: compile the Editor text into the diagram
inline constexpr CommandId kCmdEditorView = 32792;        // frame: the Editor becomes the right-hand view
inline constexpr CommandId kCmdViewWarningPanel = 32797;  // frame: show or hide the Warning panel's bar
inline constexpr CommandId kCmdFilePrint = 0xE107;        // view: print with the print dialog
inline constexpr CommandId kCmdFilePrintDirect = 0xE108;  // view: print without asking

}  // namespace vorrel
