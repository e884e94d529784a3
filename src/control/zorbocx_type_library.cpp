/*
 * Holds the control's type library as constant tables and answers look-ups in them. Member tables
 * feed the dispatch interfaces, interface-name tables feed the object classes, and one info table
 * joins both under the library object that ZorbocxTypeLibrary() hands out. A reader goes from that
 * object through Find to an info, then along its members, whose parameters and help strings are
 * built from the table text on demand. Spans and raw pointers tie the levels together without
 * copying, so the tables must keep static storage. Nothing here changes at run time.
 */
#include "control/zorbocx_type_library.h"

#include <array>

namespace vorrel {

namespace {

// The control's dispatch interface; 41 was never given out.
constexpr TypeLibraryMember kControlMembers[] = {
    {-552, "AboutBox", "void", "", false},
    {1, "GetDiagramView", "IDispatch*", ""},
    {2, "GetScriptView", "IDispatch*", ""},
    {3, "GetDataView", "IDispatch*", ""},
    {4, "BuildDiagramFromText", "long", "BSTR text"},
    {5, "ReadFromFile", "long", "BSTR FileName"},
    {6, "SaveToFile", "long", "BSTR FileName"},
    {7, "SaveToBlob", "OLE_HANDLE", ""},
    {8, "ReadFromBlob", "long", "OLE_HANDLE hBlob"},
    {9, "ShowToolBar", "void", "long how"},
    {10, "ShowRezirodaro", "void", ""},
    {11, "SwitchView", "long", "long view_id"},
    {12, "GetLastError", "BSTR", ""},
    {13, "SplitWindow", "void", "long how"},
    {14, "GetLayersCount", "long", ""},
    {15, "CreateNewLayer", "long", ""},
    {16, "RemoveLayer", "long", ""},
    {17, "SetActiveLayer", "long", "long id"},
    {18, "GetLayerName", "BSTR", ""},
    {19, "SetLayerName", "long", "BSTR name"},
    {20, "GetLayerNotes", "BSTR", ""},
    {21, "SetLayerNotes", "long", "BSTR notes"},
    {22, "ShowLayerProperty", "void", ""},
    {23, "WriteToArchive", "long", "unsigned long* PArchive"},
    {24, "ReadArchive", "long", "unsigned long* PArchive"},
    {25, "ReadVorrelDocument", "long", "BSTR FileName"},
    {26, "Preferences", "void", ""},
    {27, "DefaultBoxShapes", "void", ""},
    {28, "DefaultBoxProperties", "void", ""},
    {29, "DefaultLineProperties", "void", ""},
    {30, "DefaultClusterLayout", "void", ""},
    {31, "DefaultDiagramProperties", "void", ""},
    {32, "DefaultFreeBoxProperties", "void", ""},
    {33, "DefaultFreeLineProperties", "void", ""},
    {34, "DefaultFreePolygonProperties", "void", ""},
    {35, "DefaultDeploymentProperties", "void", ""},
    {36, "PickColor", "long", ""},
    {37, "ClearAll", "long", ""},
    {38, "GetDefaultSettings", "OLE_HANDLE", ""},
    {39, "SetDefaultSettings", "long", "OLE_HANDLE blob"},
    {40, "GetAnalizerView", "IDispatch*", ""},
    {42, "SetReadOnly", "void", "long flag"},
    {43, "EnablePopupMenu", "void", "long flag"},
    {44, "ExportToXML", "void", "BSTR FileName"},
    {45, "GetXML", "BSTR", ""},
    {46, "URLDownload", "long", "BSTR url"},
    {47, "URLDownloadToLocation", "BSTR", "BSTR url, BSTR FileName"},
    {48, "SetRootURL", "long", "BSTR url"},
    {49, "AddProcessInfoField", "long", "LPWSTR field"},
    {50, "GetProcessInfoFieldId", "long", "LPWSTR field_name"},
    {51, "SetValueProcessInfoField", "long", "long box_id, LPWSTR field_name, LPWSTR field_value"},
    {52, "GetValueProcessInfoField", "BSTR", "long box_id, LPWSTR field_name"},
    {53, "GetBoxCount", "long", ""},
    {54, "ExportToGraphics", "long", "LPWSTR file_name, long output_per_page"},
    {55, "SetCustomProcessType", "long", "BSTR processtype"},
};

// Dispatch ids are unique within one table only: 1 is RbuttonClick here but ZoomIn in the diagram
// view, so an id means nothing without its interface. The trailing false on each event leaves its
// help string empty.
constexpr TypeLibraryMember kEventMembers[] = {
    {1, "RbuttonClick", "void", "", false},
    {2, "SelectionChanged", "void", "", false},
    {3, "AttachmentClicked", "void", "long id, BSTR attachment, BSTR params, BSTR description", false},
    {4, "LButtonDblClick", "void", "", false},
};

// The result type and parameter list are plain text that the compiler does not check, so a slip in
// a declaration shows up only in what GetParameters returns. Entries without a fifth value take
// hasHelp's default of true.
constexpr TypeLibraryMember kDiagramViewMembers[] = {
    {1, "ZoomIn", "void", ""},
    {2, "ZoomOut", "void", ""},
    {3, "FitInWindow", "void", ""},
    {4, "Navigator", "void", ""},
    {5, "RebuildDiagram", "void", ""},
    {6, "CenterDiagram", "void", ""},
    {7, "RotateDiagram", "void", "long direction"},
    {8, "SelectObject", "long", "long obj_type, long obj_id"},
    {9, "AddSelection", "long", "long obj_id"},
    {10, "GetSelectionType", "long", ""},
    {11, "GetSelectionCount", "long", ""},
    {12, "SelectAll", "long", "long obj_type"},
    {13, "UnselectAll", "void", ""},
    {14, "GetSelectionId", "long", ""},
    {15, "ConnectBoxes", "long", "long box_from, long box_to, long style"},
    {16, "Expand", "long", ""},
    {17, "ExpandAll", "long", ""},
    {18, "GetObjectsCount", "long", "long type"},
    {19, "CutSelection", "void", ""},
    {20, "CopySelection", "void", ""},
    {21, "Paste", "void", ""},
    {22, "ObjectProperty", "long", "long obj_type"},
    {23, "CreateDeploymentTable", "void", ""},
    {24, "CreateSuperHeaderHor", "void", ""},
    {25, "CreateSuperHeaderVert", "void", ""},
    {26, "SelectedObjectProperty", "void", ""},
    {27, "Connections", "void", ""},
    {28, "BoxInformation", "void", ""},
    {29, "DiagramProperties", "void", ""},
    {30, "BoxNumbering", "void", ""},
    {31, "CreateLink", "long", ""},
    {32, "CreateLinkTo", "long", ""},
    {33, "PageLayout", "void", ""},
    {34, "PageSetup", "void", ""},
    {35, "PrintDiagram", "void", ""},
    {36, "PrintDiagramAllLayers", "void", ""},
    {37, "EditObjectText", "long", ""},
    {38, "SetBoxShape", "long", "long shape_id"},
    {39, "SetFillColor", "long", "long color_id"},
    {40, "SetPenColor", "long", "long color_id"},
    {41, "SelectUnfitedTextBoxes", "long", ""},
    {42, "SnapToGrid", "void", "long on_off"},
    {43, "FitTextToBox", "long", "long how"},
    {44, "GrowBoxToText", "long", "long how"},
    {45, "BringToFront", "void", ""},
    {46, "SendToBack", "void", ""},
    {47, "DiagramPagination", "void", "long OnOff"},
    {48, "AlignBoxes", "void", "long how"},
    {49, "ClasterLayoutDlg", "void", ""},
    {50, "ShowDiagramExtrasDlg", "void", ""},
    {51, "AddAttachment", "long", "BSTR attachment, BSTR params, BSTR description"},
    {52, "GetAttachmentCount", "long", ""},
    {53, "RemoveAttachment", "long", "long id"},
};

// The long parameter lists are adjacent literals that the compiler joins into one string. The
// comma and space that end each piece must stay: without the comma, GetFont's strikeout and
// underline would merge into a single parameter, and the member would report five parameters
// instead of six.
constexpr TypeLibraryMember kScriptViewMembers[] = {
    {1, "SelectAll", "void", ""},
    {2, "CutSelection", "void", ""},
    {3, "CopySelection", "void", ""},
    {4, "SelectLines", "long", "long start, long end"},
    {5, "SetText", "long", "BSTR text"},
    {6, "GetSelectedText", "BSTR", ""},
    {7, "GetFont", "BSTR",
     "long* size, unsigned char* charset, unsigned char* bold, unsigned char* italic, unsigned char* strikeout, "
     "unsigned char* underline"},
    {8, "SetFont", "long",
     "BSTR facename, long size, unsigned char charset, unsigned char bold, unsigned char italic, "
     "unsigned char strikeout, unsigned char undeline"},
    {9, "SetFontColor", "long", "long c"},
    {10, "SetBackColor", "long", "long c"},
    {11, "PasteText", "void", ""},
};

// Parameter order is part of the declaration, and GetParameters keeps it. SetDataToRow yields long
// row, long nmb and double* array, with the star staying in the type because it is written before
// the space.
constexpr TypeLibraryMember kDataViewMembers[] = {
    {1, "GetDataFieldsCount", "long", ""},
    {2, "SelectDataField", "long", "long col"},
    {3, "InsertDataField", "long", ""},
    {4, "DeleteDataField", "long", ""},
    {5, "Cut", "long", ""},
    {6, "Copy", "long", ""},
    {7, "Paste", "long", ""},
    {8, "ExportToExcel", "long", ""},
    {9, "ExportCsv", "long", ""},
    {10, "GetRowsCount", "long", ""},
    {11, "SelectCell", "long", "long col, long row"},
    {12, "SelectRange", "long", "long col1, long row1, long col2, long row2"},
    {13, "SetCellValue", "long", "long col, long row, double val"},
    {14, "GetCellValue", "double", "long col, long row"},
    {15, "GetDataFieldTotal", "double", "long col"},
    {16, "SetDataToRow", "long", "long row, long nmb, double* array"},
    {17, "SetDataToCol", "long", "long col, long nmb, double* array"},
};

// Interface and member names are matched and reported exactly as spelled here, so a changed
// spelling is a changed name for whoever reads the library.
constexpr TypeLibraryMember kAnalyzerViewMembers[] = {
    {1, "GenerateAllPaths", "long", ""},
    {2, "ClearAllPaths", "void", ""},
    {3, "GeneratePats", "long", "long type, long clear_existing, long use_start_end, long include_all_layers"},
    {4, "SimulatePaths", "long", "long runs, long cycles, long clear_existing, long use_start_end, long terminate_on"},
    {5, "GetPathsCount", "long", ""},
    {6, "SelectPath", "long", "long path_id"},
    {7, "PlayPath", "long", ""},
    {8, "Rename", "long", "BSTR name"},
    {9, "GetDescription", "BSTR", ""},
    {10, "SelectGroup", "long", "long group_id, long group_type_id"},
    {11, "DeleteSelection", "long", ""},
    {12, "GetAverage", "double", "long col"},
    {13, "GetStdDeviation", "double", "long col"},
    {14, "GetAveragePerCycle", "double", "long col"},
    {15, "AddManualPath", "long", "long steps_nmb, long* steps_array"},
    {16, "PlayAllPaths", "long", ""},
    {17, "SetStartEndBoxes", "long", ""},
};

// Each name must equal the name of an entry in kZorbocxInfos for Find to resolve it. The leading
// '>' is only a marker and has to be removed first, since Find compares the whole string.
constexpr const char* kControlInterfaces[] = {"_DZorbocx", ">_DZorbocxEvents"};
// The four view classes list a single interface and no '>' entry, so unlike the control they
// declare no event source.
constexpr const char* kDiagramViewInterfaces[] = {"IADiagramView"};
constexpr const char* kScriptViewInterfaces[] = {"IAScriptView"};
constexpr const char* kDataViewInterfaces[] = {"IADataView"};
constexpr const char* kAnalyzerViewInterfaces[] = {"IAAnalizerView"};

using Info = TypeLibraryInfo;
// An interface fills members and leaves interfaces empty; an object class does the reverse. The
// two flags are hidden, then control: only _DZorbocx is hidden and only Zorbocx is marked as the
// control. The id of Zorbocx is the same as ZorbocxModule::kControlClassId, so the two must change
// together, or the library would describe a class other than the one the module names.
const Info kZorbocxInfos[] = {
    {"_DZorbocx", Info::kDispatchInterface, "{8A1E4C25-5B3D-4F60-9C71-2D04E6B3A915}",
     "Dispatch interface for Vorrel Dororevuri Control", true, false, kControlMembers, {}},
    {"_DZorbocxEvents", Info::kDispatchInterface, "{8A1E4C26-5B3D-4F60-9C71-2D04E6B3A915}",
     "Event interface for Vorrel Dororevuri Control", false, false, kEventMembers, {}},
    {"Zorbocx", Info::kObjectClass, "{8A1E4C27-5B3D-4F60-9C71-2D04E6B3A915}", "Vorrel Dororevuri Control", false,
     true, {}, kControlInterfaces},
    {"IADiagramView", Info::kDispatchInterface, "{8A1E4C30-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false,
     kDiagramViewMembers, {}},
    {"ADiagramView", Info::kObjectClass, "{8A1E4C31-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false, {},
     kDiagramViewInterfaces},
    {"IAScriptView", Info::kDispatchInterface, "{8A1E4C32-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false,
     kScriptViewMembers, {}},
    {"AScriptView", Info::kObjectClass, "{8A1E4C33-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false, {},
     kScriptViewInterfaces},
    {"IADataView", Info::kDispatchInterface, "{8A1E4C34-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false,
     kDataViewMembers, {}},
    {"ADataView", Info::kObjectClass, "{8A1E4C35-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false, {},
     kDataViewInterfaces},
    {"IAAnalizerView", Info::kDispatchInterface, "{8A1E4C36-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false,
     kAnalyzerViewMembers, {}},
    {"AAnalizerView", Info::kObjectClass, "{8A1E4C37-5B3D-4F60-9C71-2D04E6B3A915}", "", false, false, {},
     kAnalyzerViewInterfaces},
};

// The two numbers after the id are the major and minor version, giving 1.0. The info table is
// viewed rather than copied, so an entry added to kZorbocxInfos is found without any change here.
const TypeLibrary kZorbocxTypeLibrary{"ZORBOCXLib", "{8A1E4C24-5B3D-4F60-9C71-2D04E6B3A915}", 1, 0, 0x409,
                                      "Vorrel Dororevuri ActiveX Control module", kZorbocxInfos};

}  // namespace

// Parses the declaration text anew on each call and returns a list the caller owns. Commas
// separate parameters, and the last space in each part separates type from name.
std::vector<TypeLibraryParameter> TypeLibraryMember::GetParameters() const {
  std::vector<TypeLibraryParameter> result;
  // Skipping empty parts makes "" give no parameters; otherwise the split would yield one empty
  // part and so a parameter with no type and no name. The loop keeps the returned list alive, and
  // its strings do not depend on the temporary they were split from.
  for (const QString& declared : QString::fromLatin1(parameters).split(u',', Qt::SkipEmptyParts)) {
    // Every part after the first starts with the space that follows its comma, which would
    // otherwise become part of the type.
    const QString text = declared.trimmed();
    // The last space is used because types can contain spaces themselves. In "unsigned long*
    // PArchive" it is at index 14, which gives the type "unsigned long*" and the name "PArchive";
    // the first space would cut the type after "unsigned". Each declaration therefore needs a name
    // without spaces.
    const qsizetype space = text.lastIndexOf(u' ');
    result.push_back({text.left(space), text.mid(space + 1)});
  }
  return result;
}

// ZoomIn gives "method ZoomIn", while AboutBox, declared with false, gives an empty string.
QString TypeLibraryMember::GetHelpString() const {
  return hasHelp ? QStringLiteral("method ") + QLatin1String(name) : QString();
}

// Compares whole names, case included, so "zorbocx" does not find Zorbocx. The result points into
// the info table and belongs to the library; callers must not delete it.
const TypeLibraryInfo* TypeLibrary::Find(const QString& infoName) const {
  // The loop variable has to stay a reference: its address is returned, and the address of a copy
  // would dangle.
  for (const TypeLibraryInfo& info : infos)
    if (infoName == QLatin1String(info.name)) return &info;
  return nullptr;
}

// Returns the same constant object on each call, so pointers got from its Find stay usable after
// the call.
const TypeLibrary& ZorbocxTypeLibrary() { return kZorbocxTypeLibrary; }

}  // namespace vorrel
