/*
 * Runs the dialogs behind the default-property commands and the diagram properties of one layer. A
 * command is first looked up as an object kind whose default font can be edited; the others go to
 * a dialog of their own. The font, shape and numbering dialogs write to the shared default records
 * only after OK, so Cancel leaves those as they were.
 */
#include "app/ui/default_dialogs.h"

#include "app/ui/application_commands.h"
#include "app/ui/default_diagram_prop_container_dlg.h"
#include "controls/control_messages.h"
#include "controls/font_name_combo.h"
#include "controls/font_panel.h"
#include "controls/font_size_combo.h"
#include "document/ui/content_dialogs.h"
#include "model/box_format.h"
#include "model/default_formats.h"
#include "model/default_model_properties.h"
#include "model/default_object_formats.h"
#include "model/diagram_model.h"
#include "model/model_properties.h"
#include "model/object_format.h"
#include "platform/string_table.h"
#include "util/preferences.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kFontLabel = 92434;
// "All Layers", "Include Path", "Clear Existing Paths", "Use Start/End
// Boxes".
// The box categories of the default formats, in their order: "Box", "If
// Head", "Case Head", "Choice", "Tree Head", "Assistant", "Loop Head",
// "Loop Until", "Start Box", "Stop Box".
constexpr int kFirstCategoryText = 92466;
constexpr int kMaxShapeCode = 0xFFFF;

// Connects OK to accept and Cancel to reject, which gives exec() the result the callers test. The
// dialog owns the buttons, so nobody deletes them.
QDialogButtonBox* AddOkCancel(QDialog& dialog, QLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return buttons;
}

// The default font of an object kind.
bool RunFontDialog(CommandId command, LogFont& font, QWidget* parent) {
  QDialog dialog(parent);
  // The title is the part of the command's string after its first newline: "a\nb" gives "b", and a
  // string without a newline gives an empty title.
  dialog.setWindowTitle(LoadResourceString(static_cast<int>(command)).section(u'\n', 1));
  LogFont edited = font;
  auto* layout = new QVBoxLayout(&dialog);
  auto* row = new QHBoxLayout;
  for (const int slot : {FontPanel::kNameSlot, FontPanel::kSizeSlot, FontPanel::kBoldSlot, FontPanel::kItalicSlot,
                         FontPanel::kUnderlineSlot}) {
    // Each slot gets a bare placeholder widget carrying the panel's control id, and these are in
    // place before the panel is attached.
    auto* place = new QWidget(&dialog);
    SetControlId(place, FontPanel::kDefaultControlIds[static_cast<size_t>(slot)]);
    row->addWidget(place);
  }
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kFontLabel), row);
  layout->addLayout(form);
  // Declared after the dialog and the edited copy, the panel is destroyed before both, so the
  // widgets and the font it was given outlive it.
  FontPanel panel;
  panel.SetLogFont(&edited);
  panel.AttachToDialog(&dialog);
  AddOkCancel(dialog, *layout);
  if (dialog.exec() != QDialog::Accepted) return false;
  font = edited;
  return true;
}

// The shape code each category of new boxes starts with.
bool RunBoxShapesDialog(CommandId command, QWidget* parent) {
  DefaultFormats& defaults = GetDefaultFormats();
  QDialog dialog(parent);
  dialog.setWindowTitle(LoadResourceString(static_cast<int>(command)).section(u'\n', 1));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  std::array<QSpinBox*, kDefaultFormatCount> codes{};
  // Row i pairs string 92466 + i with format i, so format 2 is labelled by string 92468. The texts
  // and the formats have to stay in the same order.
  for (int i = 0; i < kDefaultFormatCount; ++i) {
    codes[static_cast<size_t>(i)] = new QSpinBox(&dialog);
    // The range comes before the value because a new QSpinBox only allows 0 to 99 and would show a
    // code of 300 as 99.
    codes[static_cast<size_t>(i)]->setRange(0, kMaxShapeCode);
    codes[static_cast<size_t>(i)]->setValue(defaults.GetFormat(i).box[kBoxPartShapeCode]);
    form->addRow(LoadResourceString(kFirstCategoryText + i), codes[static_cast<size_t>(i)]);
  }
  layout->addLayout(form);
  AddOkCancel(dialog, *layout);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Reached only after OK, so the codes are written back together or not at all.
  for (int i = 0; i < kDefaultFormatCount; ++i)
    defaults.GetFormat(i).box[kBoxPartShapeCode] = codes[static_cast<size_t>(i)]->value();
  return true;
}

// Finds the default record whose font a command edits. Null means the command is not a font
// command, and the caller then tries its other dialogs.
ObjectFormat* DefaultFormatOf(CommandId command) {
  switch (command) {
    case kCmdDefaultBoxProperties:
      // Format 0 is the first category, "Box", so the fonts of the other box categories are not
      // changed by this command.
      return &GetDefaultFormats().GetFormat(0);
    case kCmdDefaultLineProperties:
      return &DefaultLineFormat();
    case kCmdDefaultFreeBoxProperties:
      return &DefaultFreeShapeFormat();
    case kCmdDefaultFreeLineProperties:
      return &DefaultFreeLineFormat();
    case kCmdDefaultFreePolygonProperties:
      return &DefaultFreePolygonFormat();
    case kCmdDefaultTableProperties:
      return &DefaultDeploymentTableFormat();
    default:
      return nullptr;
  }
}
}  // namespace

// The font lookup comes first and settles its commands completely; the switch below sees only
// those it does not know. A command unknown to both returns false, the same answer as a cancelled
// dialog.
bool RunDefaultPropertiesDialog(CommandId command, QWidget* parent) {
  if (ObjectFormat* format = DefaultFormatOf(command)) return RunFontDialog(command, format->logFont, parent);
  ModelProperties& defaults = DefaultModelProperties();
  switch (command) {
    case kCmdDefaultDiagramProperties: {
      DEFAULT_DIAGRAM_PROP_CONTAINER_DLG dialog(parent);
      return dialog.exec() == QDialog::Accepted;
    }
    case kCmdDefaultBoxShapes:
      return RunBoxShapesDialog(command, parent);
    case kCmdDefaultBoxNumbering: {
      BoxNumberingDialog dialog(parent);
      // The dialog is filled from the default record, which is written again only by Store after
      // OK.
      dialog.Load(defaults.boxNumbering);
      if (dialog.exec() != QDialog::Accepted) return false;
      dialog.Store(defaults.boxNumbering);
      return true;
    }
    default:
      return false;
  }
}

bool RunDiagramPropertiesDialog(DiagramModel& layer, QWidget* parent) {
  DIAGRAM_PROP_CONTAINER_DLG dialog(layer, parent);
  // The result of exec() is not looked at: the dialog's relayout value alone decides the answer,
  // however it was closed.
  dialog.exec();
  return dialog.GetRelayout() != 0;
}

}  // namespace vorrel
