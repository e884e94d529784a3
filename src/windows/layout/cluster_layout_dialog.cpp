/*
 * Offers cluster styles on tabbed pages of picture buttons and uses the pick in one of two ways.
 * As a tool window it follows the current object: Follow and SyncToObject choose the page and
 * press the button of its style, and ApplyToSelection gives the picked style to the selected
 * boxes. Run modally it edits m_defaultStyles and m_defaultCounts, a working copy that done writes
 * back on OK. The pages talk to the dialog by messages, and m_currentPage decides which family a
 * message concerns. LoadDefaultShapes must run before the first show for the modal use, because
 * Initialize sets up the controls once.
 */
#include "windows/layout/cluster_layout_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/default_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/help_topic.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/layout/cluster_style_page.h"
#include "windows/layout/style_picker_bar.h"
#include "windows/widgets/spiner.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaption = 40380;
constexpr int kDefaultCaption = 6316;
constexpr int kApplyText = 40381;
constexpr int kGetDefaultsText = 40382;
constexpr int kCountText = 40383;
constexpr char kIconPath[] = ":/vorrel/ICONS/105";
constexpr int kTabIconSize = 20;
// Buttons on each page, in PageIndex order.
constexpr std::array<int, ClusterLayoutDialog::kPageCount> kButtonCounts = {12, 12, 9, 6, 5, 6};
// Style number of each page's first button, in PageIndex order. Button 2 of the Case page is style
// 21 + 2 = 23; the Fishbone page covers 39 to 43.
constexpr std::array<int, ClusterLayoutDialog::kPageCount> kStyleBases = {9, 21, 0, 33, 39, 45};
constexpr int kFirstFishboneStyle = 39;
constexpr int kLastFishboneStyle = 43;

bool IsFishboneStyle(int style) { return style >= kFirstFishboneStyle && style <= kLastFishboneStyle; }

// Looks at the direct children only, not at deeper levels.
bool HasAssistantChild(const Box& box) {
  for (const Box* child = box.GetFirstChild(); child; child = child->GetNextSibling())
    if (child->GetFormat().IsAssistant()) return true;
  return false;
}
}  // namespace

ClusterLayoutDialog::ClusterLayoutDialog(MessageTarget* owner, bool modal)
    : ToolWindowDialog(owner),
      m_modal(modal),
      m_tabs(new QTabWidget(this)),
      m_ok(new QPushButton),
      m_cancel(new QPushButton),
      m_apply(new QPushButton),
      m_defaults(new QPushButton),
      m_spin(nullptr) {
  if (modal) {
    // RunDefaultClusterLayout keeps the modal dialog on the stack, so Qt must not delete it on
    // closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Dialog);
    setModal(true);
  }
  setWindowTitle(LoadResourceString(kCaption));
  setWindowIcon(QIcon(QString::fromLatin1(kIconPath)));
  // The pages are made here but join the tabs in Initialize, when it is known whether defaults are
  // being edited.
  for (int page = 0; page < kPageCount; ++page)
    m_pages[static_cast<size_t>(page)] = new ClusterStylePage(page, kButtonCounts[static_cast<size_t>(page)], this);
  // The spinner gets the address of m_count; ShowPage writes that member and then asks for a
  // redisplay.
  m_spin = new SPINER(kCountControlId, &m_count, false, 100, 1, 0, this);
  m_spin->SetWindowText(QStringLiteral("1,100,1"));
  auto* countRow = new QHBoxLayout;
  auto* countLabel = new QLabel(LoadResourceString(kCountText), this);
  countLabel->setObjectName(QStringLiteral("countLabel"));
  countRow->addWidget(countLabel);
  countRow->addWidget(m_spin);
  countRow->addStretch();
  m_ok->setText(tr("OK"));
  m_cancel->setText(tr("Cancel"));
  m_apply->setText(LoadResourceString(kApplyText));
  m_defaults->setText(LoadResourceString(kGetDefaultsText));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_defaults}) {
    // Neither automatic nor default, so that Enter typed in the count field does not press a
    // button.
    button->setAutoDefault(false);
    button->setDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(countRow);
  layout->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_apply, &QPushButton::clicked, this, &ClusterLayoutDialog::ApplyToSelection);
  connect(m_defaults, &QPushButton::clicked, this, &ClusterLayoutDialog::GetDefaults);
}

ClusterLayoutDialog::~ClusterLayoutDialog() { DetachMessages(); }

int ClusterLayoutDialog::StyleOfButton(int page, int index) {
  // A page out of range adds no base and returns the index unchanged.
  return page >= 0 && page < kPageCount ? kStyleBases[static_cast<size_t>(page)] + index : index;
}

// Fishbones are told by their style number, the other pages by box type. The If and Case pages
// accept a head without children, while the rest need a child, and the Assistant page needs one
// that is an assistant. A tree head can therefore fit two pages at once. A null object or one that
// is not a Box fits none.
bool ClusterLayoutDialog::FitsPage(const DiagramObject* object, int page) {
  const auto* box = dynamic_cast<const Box*>(object);
  if (!box) return false;
  const int type = box->GetBoxType();
  const int style = box->GetFormat().GetShapeType();
  const bool children = box->GetFirstChild() != nullptr;
  switch (page) {
    case kIfPage:
      return type == kBoxTypeIfHead;
    case kCasePage:
      return type == kBoxTypeCaseHead;
    case kTreePage:
      return type == kBoxTypeTreeHead && children && !IsFishboneStyle(style);
    case kLoopPage:
      return type == kBoxTypeLoopHead && children;
    case kFishbonePage:
      return IsFishboneStyle(style) && children;
    case kAssistantPage:
      return type == kBoxTypeTreeHead && HasAssistantChild(*box);
    default:
      return false;
  }
}

// Overwrites edits in the working copy. It also sets m_defaultsLoaded, which makes ShowPage and
// the spinner use the counts; the tabs and hidden controls depend on its value at the first show.
void ClusterLayoutDialog::LoadDefaultShapes() {
  const DefaultFormats& defaults = GetDefaultFormats();
  for (int i = 0; i < kFamilyCount; ++i) {
    m_defaultStyles[static_cast<size_t>(i)] = defaults.GetShapeEntry(i).style;
    m_defaultCounts[static_cast<size_t>(i)] = defaults.GetShapeEntry(i).value;
  }
  m_defaultsLoaded = true;
}

void ClusterLayoutDialog::showEvent(QShowEvent* event) {
  // Waiting for the first show leaves room to call LoadDefaultShapes after construction.
  if (!m_initialised) Initialize();
  ToolWindowDialog::showEvent(event);
}

void ClusterLayoutDialog::Initialize() {
  m_initialised = true;
  // While this is set, moveEvent does not record positions, so the move below cannot replace the
  // stored rectangle.
  m_initialising = true;
  Rect stored;
  // Only the position is restored, not the size; without a stored entry the window stays where Qt
  // puts it.
  if (GetDialogRectMap().Lookup(kRectKey, stored)) move(stored.left, stored.top);
  m_apply->setVisible(!m_modal);
  m_spin->setVisible(m_defaultsLoaded);
  findChild<QLabel*>(QStringLiteral("countLabel"))->setVisible(m_defaultsLoaded);
  if (m_defaultsLoaded) {
    m_defaults->hide();
    m_defaults->setEnabled(false);
    setWindowTitle(LoadResourceString(kDefaultCaption));
  }
  // kAssistantPage is 5, which here serves as the number of family pages: the Assistant page has
  // no default entry and gets no tab.
  const int tabs = m_defaultsLoaded ? kAssistantPage : kPageCount;
  for (int page = 0; page < tabs; ++page) {
    const QImage picture = StylePickerBar::GetPicture(page, 0).scaled(kTabIconSize, kTabIconSize, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation);
    m_tabs->addTab(m_pages[static_cast<size_t>(page)], QIcon(QPixmap::fromImage(picture)), QString());
    m_tabs->setTabToolTip(page, LoadResourceString(StylePickerBar::GetToolTipBase(page)));
  }
  m_tabs->setIconSize(QSize(kTabIconSize, kTabIconSize));
  // Without a tab the page is still a child of the dialog and would otherwise be drawn over its
  // corner.
  if (m_defaultsLoaded) m_pages[kAssistantPage]->hide();
  // Connected after the tabs are added, because adding the first one already emits currentChanged.
  connect(m_tabs, &QTabWidget::currentChanged, this, &ClusterLayoutDialog::OnTabChanged);
  m_spin->Initialize();
  if (m_modal)
    SyncToObject(true);
  else
    Follow(GetTarget());
  m_initialising = false;
}

void ClusterLayoutDialog::OnTargetChanged() {
  // A target that arrives before the first show is picked up by Initialize.
  if (m_initialised) Follow(GetTarget());
}

void ClusterLayoutDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void ClusterLayoutDialog::Follow(DiagramObject* object) {
  m_current = object;
  ShowPage(m_currentPage);
  if (dynamic_cast<Box*>(object)) {
    m_defaults->setEnabled(true);
    SyncToObject(false);
  } else {
    m_defaults->setEnabled(false);
    // EnablePickers does nothing without an object, so the buttons are turned off here; -1
    // addresses all buttons of a page.
    for (ClusterStylePage* page : m_pages) SendMessage(page, kMsgEnablePickerButtons, static_cast<WPARAM>(-1), 0);
  }
  // Comes last, so Apply is off for a newly followed object even if syncing the buttons turned it
  // on.
  EnableApply(false);
}

// Finds the page from the box type and the button from the style less the page's base: a case head
// of style 23 opens the Case page and presses button 23 - 21 = 2. With useDefaults the working
// copy's style for the box's family replaces the box's own. An object that is not a Box leaves
// page and button alone.
void ClusterLayoutDialog::SyncToObject(bool useDefaults) {
  int page = m_currentPage;
  int index = -1;
  if (m_modal && m_defaultsLoaded) {
    // The modal dialog has no box to go by and opens on the If page with its default style.
    page = kIfPage;
    index = m_defaultStyles[kIfPage] - kStyleBases[kIfPage];
  } else {
    const auto* box = dynamic_cast<const Box*>(m_current);
    if (!box) return;
    const int type = box->GetBoxType();
    const bool fishbone = IsFishboneStyle(box->GetFormat().GetShapeType());
    int style = box->GetFormat().GetShapeType();
    if (useDefaults) {
      // Fishbone is tested first, since such a box may also have the tree head type.
      const int family = fishbone                   ? kFishbonePage
                         : type == kBoxTypeIfHead   ? kIfPage
                         : type == kBoxTypeCaseHead ? kCasePage
                         : type == kBoxTypeLoopHead ? kLoopPage
                                                    : kTreePage;
      style = m_defaultStyles[static_cast<size_t>(family)];
    }
    if (type == kBoxTypeIfHead) {
      page = kIfPage;
    } else if (type == kBoxTypeCaseHead) {
      page = kCasePage;
    } else if (type == kBoxTypeTreeHead) {
      // A tree head may belong to either page, so an Assistant page already open stays open.
      if (page != kAssistantPage) page = kTreePage;
    } else if (type == kBoxTypeLoopHead) {
      page = kLoopPage;
    }
    // For a tree head on the Assistant page the index stays -1, and the page then presses nothing.
    if (page != kAssistantPage || type != kBoxTypeTreeHead) index = style - kStyleBases[static_cast<size_t>(page)];
    // The style overrides the type: a tree head of style 41 was given the Tree page above, but
    // ends on the Fishbone page with button 41 - 39 = 2.
    if (IsFishboneStyle(style)) {
      page = kFishbonePage;
      index = style - kStyleBases[kFishbonePage];
    }
  }
  ShowPage(page);
  SendMessage(m_pages[static_cast<size_t>(page)], kMsgPressPickerButton, static_cast<WPARAM>(index));
}

void ClusterLayoutDialog::ShowPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  m_currentPage = page;
  if (m_defaultsLoaded && page < kFamilyCount) {
    // The Assistant page has no count of its own, so the previous value stays when it is shown.
    m_count = m_defaultCounts[static_cast<size_t>(page)];
    SendMessage(m_spin, kMsgSpinRedisplay);
  }
  const int tab = m_tabs->indexOf(m_pages[static_cast<size_t>(page)]);
  // indexOf gives -1 for a page without a tab.
  if (tab >= 0 && m_tabs->currentIndex() != tab) {
    // Blocks currentChanged, which would run OnTabChanged and press the family's default style in
    // the middle of a sync.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(tab);
  }
  EnablePickers();
}

void ClusterLayoutDialog::EnablePickers() {
  // With no object the buttons keep their state, so the modal dialog, which starts without one,
  // does not lose its buttons.
  if (!m_current) return;
  for (int page = 0; page < kPageCount; ++page)
    SendMessage(m_pages[static_cast<size_t>(page)], kMsgEnablePickerButtons, static_cast<WPARAM>(-1),
                FitsPage(m_current, page) ? 1 : 0);
}

void ClusterLayoutDialog::OnTabChanged(int tab) {
  const auto* page = qobject_cast<ClusterStylePage*>(m_tabs->widget(tab));
  // Qt reports tab -1 when no tab is current; there is no widget for it.
  if (!page) return;
  ShowPage(page->GetPageIndex());
  if (m_defaultsLoaded && m_currentPage < kFamilyCount) {
    const int index =
        m_defaultStyles[static_cast<size_t>(m_currentPage)] - kStyleBases[static_cast<size_t>(m_currentPage)];
    SendMessage(m_pages[static_cast<size_t>(m_currentPage)], kMsgPressPickerButton, static_cast<WPARAM>(index));
  }
}

void ClusterLayoutDialog::EnableApply(bool enable) { m_apply->setEnabled(enable); }

void ClusterLayoutDialog::ApplyToSelection() {
  // Stays -1 when the page has no pick, and then no box is changed.
  int index = -1;
  SendMessage(m_pages[static_cast<size_t>(m_currentPage)], kMsgGetPickedIndex, 0, reinterpret_cast<LPARAM>(&index));
  ViewController* controller = m_current ? m_current->GetViewController() : nullptr;
  if (index >= 0 && controller) controller->SetShapeOfSelectedBoxes(StyleOfButton(m_currentPage, index));
  EnableApply(false);
}

// Fills the working copy first, then presses the default style for the current box. The box itself
// changes only with Apply or OK, so Apply is turned on last.
void ClusterLayoutDialog::GetDefaults() {
  if (!m_current) return;
  LoadDefaultShapes();
  SyncToObject(true);
  SendMessage(m_spin, kMsgSpinRedisplay);
  EnableApply(true);
}

LRESULT ClusterLayoutDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgStylePicked:
      // The index travels in an unsigned parameter; going through the signed LPARAM brings -1 back
      // intact.
      m_pickedIndex = static_cast<int>(static_cast<LPARAM>(wParam));
      // The slot comes from m_currentPage, not from the family in lParam: the Assistant page
      // reports as If, and its picks must not replace the If default.
      if (m_currentPage < kFamilyCount)
        m_defaultStyles[static_cast<size_t>(m_currentPage)] = StyleOfButton(m_currentPage, m_pickedIndex);
      return 1;
    case kMsgSetModified:
      EnableApply(wParam != 0);
      return 1;
    case kMsgSpinChanged:
      if (m_defaultsLoaded && m_currentPage < kFamilyCount)
        m_defaultCounts[static_cast<size_t>(m_currentPage)] = m_spin->GetValue();
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopic);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

// OK and Cancel both end here. OK stores all five families in modal use, but in the tool window
// applies only while Apply is enabled, so an unchanged style is not set again. Cancel drops the
// working copy.
void ClusterLayoutDialog::done(int result) {
  if (result == QDialog::Accepted) {
    if (m_modal) {
      DefaultFormats& defaults = GetDefaultFormats();
      for (int i = 0; i < kFamilyCount; ++i)
        defaults.SetShapeEntry(i, {m_defaultStyles[static_cast<size_t>(i)], m_defaultCounts[static_cast<size_t>(i)]});
    } else if (m_apply->isEnabled()) {
      ApplyToSelection();
    }
  }
  ToolWindowDialog::done(result);
}

void ClusterLayoutDialog::moveEvent(QMoveEvent* event) {
  ToolWindowDialog::moveEvent(event);
  // Both flags are needed: the window may move before Initialize has run, as well as during it.
  if (!m_initialising && m_initialised) GetDialogRectMap()[kRectKey] = GetWindowRect();
}

void RegisterClusterLayoutWindow(WindowList& list) {
  list.RegisterFactory(kClusterLayoutWindow, [](MessageTarget* owner) { return new ClusterLayoutDialog(owner); });
}

bool RunDefaultClusterLayout(QWidget* parent) {
  ClusterLayoutDialog dialog(dynamic_cast<MessageTarget*>(parent), true);
  // Must come before exec, whose first show reads the loaded flag to choose tabs and controls.
  dialog.LoadDefaultShapes();
  if (dialog.exec() == QDialog::Rejected) return false;
  // By now done has stored the new defaults, so the tool window can load them.
  if (WindowListEntry* tool = WindowList::Global().FindById(kDororevuriWindow))
    SendMessage(tool->ref.Get(), kMsgReloadDefaults);
  return true;
}

}  // namespace vorrel
