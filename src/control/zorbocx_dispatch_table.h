#pragma once

// The control's dispatch table: the ids calls reach its members by. The
// type library declares AboutBox too, which no call reaches. WriteToArchive
// and ReadArchive are reached, but take an archive only from a C++ caller:
// any dispatched value is a type mismatch.

#include "engine/platform/automation_dispatcher.h"

#include <array>

namespace vorrel {

inline constexpr std::array<DispatchEntry, 54> kZorbocxDispatchTable{{
    {1, "GetDiagramView"},
    {2, "GetScriptView"},
    {3, "GetDataView"},
    {4, "BuildDiagramFromText"},
    {5, "ReadFromFile"},
    {6, "SaveToFile"},
    {7, "SaveToBlob"},
    {8, "ReadFromBlob"},
    {9, "ShowToolBar"},
    {10, "ShowRezirodaro"},
    {11, "SwitchView"},
    {12, "GetLastError"},
    {13, "SplitWindow"},
    {14, "GetLayersCount"},
    {15, "CreateNewLayer"},
    {16, "RemoveLayer"},
    {17, "SetActiveLayer"},
    {18, "GetLayerName"},
    {19, "SetLayerName"},
    {20, "GetLayerNotes"},
    {21, "SetLayerNotes"},
    {22, "ShowLayerProperty"},
    {23, "WriteToArchive"},
    {24, "ReadArchive"},
    {25, "ReadVorrelDocument"},
    {26, "Preferences"},
    {27, "DefaultBoxShapes"},
    {28, "DefaultBoxProperties"},
    {29, "DefaultLineProperties"},
    {30, "DefaultClusterLayout"},
    {31, "DefaultDiagramProperties"},
    {32, "DefaultFreeBoxProperties"},
    {33, "DefaultFreeLineProperties"},
    {34, "DefaultFreePolygonProperties"},
    {35, "DefaultDeploymentProperties"},
    {36, "PickColor"},
    {37, "ClearAll"},
    {38, "GetDefaultSettings"},
    {39, "SetDefaultSettings"},
    {40, "GetAnalizerView"},
    {42, "SetReadOnly"},
    {43, "EnablePopupMenu"},
    {44, "ExportToXML"},
    {45, "GetXML"},
    {46, "URLDownload"},
    {47, "URLDownloadToLocation"},
    {48, "SetRootURL"},
    {49, "AddProcessInfoField"},
    {50, "GetProcessInfoFieldId"},
    {51, "SetValueProcessInfoField"},
    {52, "GetValueProcessInfoField"},
    {53, "GetBoxCount"},
    {54, "ExportToGraphics"},
    {55, "SetCustomProcessType"},
}};

}  // namespace vorrel
