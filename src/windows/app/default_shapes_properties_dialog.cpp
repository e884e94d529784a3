/*
 * Edits the shape code, palette, fill colour, pattern and gradient of the default box snapshots,
 * one box type at a time. Members hold these five values between the controls and the working
 * copies in m_formats: Load fills them from the copy of m_category and Store puts them back. The
 * colour button, pattern combo and palette window reach some of them through pointers. A change of
 * category must Store before m_category moves and Load after it. Nothing reaches the global
 * defaults until accept().
 */
#include "windows/app/default_shapes_properties_dialog.h"

#include "engine/model/shape_library.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/app/default_box_properties_dialog.h"
#include "windows/view/shape_palette_wnd.h"
#include "windows/widgets/color_swatch_button.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/hatch_style_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// The ids count up from the caption, so the order of the names matters: the category label is
// 43608 and the gradient text 43612.
enum DefaultShapesTextId {
  kDefaultShapesCaption = 43607,  // "Default Shapes Properties"
  kDefaultShapesCategoryLabel,    // "Select Box Type:"
  kDefaultShapesPaletteLabel,     // "Shape Palette:"
  kDefaultShapesColorLabel,       // "Color:"
  kDefaultShapesPatternLabel,     // "Pattern:"
  kDefaultShapesGradientText,     // "Use Gradient Color"
};
constexpr int kDefaultShapesAllShapes = 6356;
// Where the five values stand in a snapshot's style values.
constexpr int kDefaultShapesFillColour = 0;
constexpr int kDefaultShapesPattern = 1;
constexpr int kDefaultShapesGradient = 13;
constexpr QSize kDefaultShapesPaletteSize(6 * ShapePaletteWnd::kCellWidth + 20, 5 * ShapePaletteWnd::kCellHeight);
}  // namespace

Rect& DefaultShapesPropertiesDialog::RememberedRect() {
  // A function-local static outlives each dialog, so the next one opened in the same run finds the
  // place of the last.
  static Rect rect;
  return rect;
}

DefaultShapesPropertiesDialog::DefaultShapesPropertiesDialog(QWidget* parent)
    : PlacedDialog(parent),
      m_categories(new QComboBox(this)),
      m_palettes(new QComboBox(this)),
      m_colorButton(nullptr),
      m_patternCombo(new HatchStyleCombo(this)),
      m_paletteWindow(nullptr),
      m_gradientCheck(new QCheckBox(LoadResourceString(kDefaultShapesGradientText), this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  setWindowTitle(LoadResourceString(kDefaultShapesCaption));
  RememberPlaceIn(&RememberedRect());
  for (int i = 0; i < kDefaultFormatCount; ++i)
    m_formats[static_cast<std::size_t>(i)] = GetDefaultFormats().GetFormat(i);
  // Runs before the controls that take pointers to the members are built, so they find the values
  // of m_category there from the start.
  Load();

  SetControlId(m_categories, kCategoryCombo);
  DefaultBoxPropertiesDialog::FillBoxTypes(*m_categories);
  m_categories->setCurrentIndex(0);
  SetControlId(m_palettes, kPaletteCombo);
  m_palettes->addItem(LoadResourceString(kDefaultShapesAllShapes));
  const ShapeLibrary& library = GetShapeLibrary();
  // Entry 0 is the all-shapes one, so library group i stands at entry i + 1. OnPalette passes the
  // entry number to SetGroup, not the library's index.
  for (int i = 0; i < library.GetGroupCount(); ++i) m_palettes->addItem(library.GetGroup(i).name);
  m_palettes->setCurrentIndex(0);
  m_colorButton = new COLOR_BUTTON(&m_fillColour, this);
  SetControlId(m_colorButton, kColorButton);
  // Enter is OK's, whichever button has the focus.
  m_colorButton->setAutoDefault(false);
  m_colorButton->LoadBitmaps();
  // The palette window and the pattern combo below share the dialog's colour and pattern by
  // address, as the button does the colour. The members must therefore outlive these controls' use
  // of them, and Load needs no setter calls to pass on new values.
  m_paletteWindow = new ShapePaletteWnd(&m_shapeCode, &m_fillColour, &m_pattern, this);
  SetControlId(m_paletteWindow, kPaletteFrame);
  m_paletteWindow->setFixedSize(kDefaultShapesPaletteSize);
  m_paletteWindow->SetFormatSnapshot(&GetFormat(m_category));
  SetControlId(m_patternCombo, kPatternCombo);
  m_patternCombo->Bind(&m_fillColour, &m_pattern);
  SetControlId(m_gradientCheck, kGradientCheck);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(LoadResourceString(kDefaultShapesCategoryLabel), this), 0, 0);
  grid->addWidget(m_categories, 0, 1);
  grid->addWidget(new QLabel(LoadResourceString(kDefaultShapesPaletteLabel), this), 1, 0);
  grid->addWidget(m_palettes, 1, 1);
  grid->addWidget(m_paletteWindow, 2, 0, 1, 2);
  grid->addWidget(new QLabel(LoadResourceString(kDefaultShapesColorLabel), this), 3, 0);
  grid->addWidget(m_colorButton, 3, 1);
  grid->addWidget(new QLabel(LoadResourceString(kDefaultShapesPatternLabel), this), 4, 0);
  grid->addWidget(m_patternCombo, 4, 1);
  grid->addWidget(m_gradientCheck, 5, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // activated and clicked come from the user and not from setCurrentIndex or setChecked, so the
  // handlers and ShowMembers can set the controls without being called back.
  connect(m_categories, &QComboBox::activated, this, [this](int n) { OnCategory(n); });
  connect(m_palettes, &QComboBox::activated, this, [this](int palette) { OnPalette(palette); });
  connect(m_gradientCheck, &QCheckBox::clicked, this, [this] { OnGradient(); });
  // Comes last because it touches the check box, button, combo and palette window, which must
  // exist by then.
  ShowMembers();
}

DefaultShapesPropertiesDialog::~DefaultShapesPropertiesDialog() = default;

ObjectFormat& DefaultShapesPropertiesDialog::GetFormat(int category) {
  // A category outside the array gives the first copy, so -1 reads and writes m_formats[0].
  return m_formats[static_cast<std::size_t>(category >= 0 && category < kDefaultFormatCount ? category : 0)];
}

void DefaultShapesPropertiesDialog::Load() {
  const ObjectFormat& format = GetFormat(m_category);
  m_shapeCode = format.box[kBoxPartShapeCode];
  m_palette = format.box[kBoxPartFormatByte];
  m_fillColour = format.style[kDefaultShapesFillColour];
  // A colour index outside the palette (an old preference file) is shown,
  // and stored on OK, as the first entry, as the colour button keeps it.
  if (m_fillColour < 0 || m_fillColour >= kPaletteSize) m_fillColour = 0;
  m_pattern = format.style[kDefaultShapesPattern];
  // Any non-zero value becomes 1, so a snapshot holding 5 is written back with 1 by Store.
  m_gradient = format.style[kDefaultShapesGradient] != 0 ? 1 : 0;
}

// Writes to the working copy of m_category, so it has to run while m_category still names the type
// the members were loaded for; later, one type's values would overwrite another's.
void DefaultShapesPropertiesDialog::Store() {
  ObjectFormat& format = GetFormat(m_category);
  format.box[kBoxPartShapeCode] = m_shapeCode;
  format.box[kBoxPartFormatByte] = m_palette;
  format.style[kDefaultShapesFillColour] = m_fillColour;
  format.style[kDefaultShapesPattern] = m_pattern;
  format.style[kDefaultShapesGradient] = m_gradient;
}

void DefaultShapesPropertiesDialog::ShowMembers() {
  m_gradientCheck->setChecked(m_gradient != 0);
  // A gradient greys out the colour and pattern but leaves their members alone. Store still writes
  // them, and they are there again when the gradient is turned off.
  m_colorButton->setEnabled(m_gradient == 0);
  m_patternCombo->setEnabled(m_gradient == 0);
  // The snapshot pointer follows m_category, so the palette window needs it again after each
  // change of category.
  m_paletteWindow->SetFormatSnapshot(&GetFormat(m_category));
  m_paletteWindow->SetGradientOn(m_gradient != 0);
  m_patternCombo->Refresh();
  RedrawSamples();
}

// update() queues a repaint rather than painting at once, so repeated calls before the event loop
// runs are merged.
void DefaultShapesPropertiesDialog::RedrawSamples() {
  m_paletteWindow->update();
  m_patternCombo->update();
  m_colorButton->update();
}

void DefaultShapesPropertiesDialog::OnCategory(int n) {
  if (n < 0 || n >= kDefaultFormatCount) return;
  // With type 2 on show and 5 chosen, this saves the members to copy 2; after the index moves,
  // Load fills them from copy 5. Swapping the two would put type 2's values into copy 5.
  Store();
  m_category = n;
  if (m_categories->currentIndex() != n) m_categories->setCurrentIndex(n);
  Load();
  ShowMembers();
}

void DefaultShapesPropertiesDialog::OnPalette(int palette) {
  if (palette < 0) return;
  // Goes back to the code in the working copy, so a shape code that is in the member but not yet
  // stored is given up when the palette changes.
  m_shapeCode = GetFormat(m_category).box[kBoxPartShapeCode];
  m_palette = palette;
  if (m_palettes->currentIndex() != palette) m_palettes->setCurrentIndex(palette);
  m_paletteWindow->SetGroup(palette);
  // The row scrolled to in the previous group need not exist in the new one, so the view starts at
  // the top.
  m_paletteWindow->SetScrollRow(0);
  m_paletteWindow->update();
}

// Does the gradient part of ShowMembers alone: the category, colour and pattern stay as they are,
// so the snapshot is not bound again and the combo not refreshed.
void DefaultShapesPropertiesDialog::OnGradient() {
  m_gradient = m_gradientCheck->isChecked() ? 1 : 0;
  m_colorButton->setEnabled(m_gradient == 0);
  m_patternCombo->setEnabled(m_gradient == 0);
  m_paletteWindow->SetGradientOn(m_gradient != 0);
  m_paletteWindow->update();
}

void DefaultShapesPropertiesDialog::accept() {
  // The type on show has its latest values in the members, and other types were saved when
  // OnCategory left them. Storing first makes the array complete before it is copied out.
  Store();
  for (int i = 0; i < kDefaultFormatCount; ++i)
    GetDefaultFormats().GetFormat(i) = m_formats[static_cast<std::size_t>(i)];
  PlacedDialog::accept();
}

LRESULT DefaultShapesPropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgPaletteColorPicked:
    case kMsgPatternChosen:
      // The palette window and the pattern combo both draw on the shared colour and pattern, so a
      // pick in one control repaints the others as well.
      RedrawSamples();
      return 1;
    case kMsgSetModified:
      // Answered without keeping a modified state: OK stores the copies whether or not a control
      // reported a change.
      return 1;
    default:
      return PlacedDialog::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
