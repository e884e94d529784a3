/*
 * Serves the control and its property page to a container as two component classes. GetClassObject
 * chooses a class object by id, and its CreateInstance wraps a new widget in an instance; the
 * control's instance forwards calls to its dispatcher, the page's refuses them. Instances report
 * through ObjectMade and ObjectGone and class objects through Lock, and CanUnloadNow answers from
 * the two counts. StartEngine has to run before a control is built, which CreateInstance sees to.
 * RegisterServer and UnregisterServer write and remove the registry entries.
 */
#include "control/zorbocx_module.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/ui/zorbocx_prop_page.h"
#include "control/zorbocx_type_library.h"
#include "engine/app/app_globals.h"
#include "engine/dialogs/process_type_names.h"
#include "engine/model/shape_library.h"
#include "engine/platform/file_version.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"
#include "engine/script/default_box_texts.h"
#include "engine/view/window_list.h"
#include "windows/app/program_tool_windows.h"
#include "windows/util/help_window.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/file_dialog.h"

#include <QFileInfo>
#include <QPointer>

#include <dlfcn.h>

namespace vorrel {

namespace {

constexpr int kZorbocxClipboardFormatName = 6020;
const QString kZorbocxTypeLibKey = QStringLiteral("Software\\Classes\\TypeLib");
// The interfaces a container may ask the control's safety about: the
// generic dispatch interface and the control's own.
const QString kZorbocxDispatchInterfaceId = QStringLiteral("{00020400-0000-0000-C000-000000000046}");

// A control handed to a container: its window, its dispatch object, its
// events by id. The window goes with the handle.
class ZorbocxInstance : public ComponentInstance {
 public:
  // The dispatch object becomes a child of the control, so Qt deletes it along with the window and
  // both QPointers turn null. Each ObjectMade is matched by the ObjectGone in the destructor.
  explicit ZorbocxInstance(CZorbocxCtrl* control)
      : m_control(control), m_automation(new ZorbocxAutomation(control)) {
    m_automation->setParent(control);
    ZorbocxModule::Get().ObjectMade();
  }
  // Qt may have deleted the control already, together with its parent window; m_control is then
  // null and the delete does nothing. ObjectGone comes last, so the library still counts as in use
  // while the window is torn down.
  ~ZorbocxInstance() override {
    delete m_control.data();
    ZorbocxModule::Get().ObjectGone();
  }

  QWidget* GetWidget() const override { return m_control; }

  // An instance can outlive its window: once the control is deleted, both forms of Invoke answer
  // kMemberNotFound through Gone(), and GetDispatchId answers -1.
  DispatchAnswer Invoke(const QString& name, const QVariantList& arguments) override {
    return m_automation ? m_automation->GetDispatcher().Invoke(name, arguments) : Gone();
  }
  DispatchAnswer Invoke(int dispatchId, const QVariantList& arguments) override {
    return m_automation ? m_automation->GetDispatcher().Invoke(dispatchId, arguments) : Gone();
  }
  int GetDispatchId(const QString& name) const override {
    return m_automation ? m_automation->GetDispatcher().GetDispatchId(name) : -1;
  }
  void Advise(EventListener listener) override {
    if (m_control) m_control->SetEventListener(std::move(listener));
  }

  // The control claims no safety: it writes any path, fetches any address
  // and opens attachments, so neither untrusted callers nor untrusted data
  // may drive it.
  ComponentResult GetInterfaceSafetyOptions(const QString& interfaceId, std::uint32_t& supported,
                                            std::uint32_t& enabled) const override {
    // Both results are zeroed before the id is checked, so the caller gets defined values along
    // with kComponentNoInterface too.
    supported = 0;
    enabled = 0;
    return IsKnownInterface(interfaceId) ? kComponentOk : kComponentNoInterface;
  }
  ComponentResult SetInterfaceSafetyOptions(const QString& interfaceId, std::uint32_t mask,
                                            std::uint32_t options) override {
    if (!IsKnownInterface(interfaceId)) return kComponentNoInterface;
    // Only a request that turns no option on succeeds. Mask 3 with options 0 gives 0 and is
    // accepted, mask 3 with options 1 gives 1 and fails; bits outside the mask don't count, so
    // mask 1 with options 2 is accepted.
    return (mask & options) == 0 ? kComponentOk : kComponentFail;
  }

 private:
  static bool IsKnownInterface(const QString& id) {
    const TypeLibraryInfo* dispatch = ZorbocxTypeLibrary().Find(QStringLiteral("_DZorbocx"));
    return id.compare(kZorbocxDispatchInterfaceId, Qt::CaseInsensitive) == 0 ||
           (dispatch && id.compare(QLatin1String(dispatch->id), Qt::CaseInsensitive) == 0);
  }
  static DispatchAnswer Gone() {
    DispatchAnswer answer;
    answer.status = DispatchStatus::kMemberNotFound;
    answer.error = QStringLiteral("The control is gone");
    return answer;
  }

  QPointer<CZorbocxCtrl> m_control;
  QPointer<ZorbocxAutomation> m_automation;
};

// The property page: a window with nothing to call.
class ZorbocxPageInstance : public ComponentInstance {
 public:
  explicit ZorbocxPageInstance(QWidget* page) : m_page(page) { ZorbocxModule::Get().ObjectMade(); }
  ~ZorbocxPageInstance() override {
    delete m_page.data();
    ZorbocxModule::Get().ObjectGone();
  }
  QWidget* GetWidget() const override { return m_page; }
  DispatchAnswer Invoke(const QString&, const QVariantList&) override { return NotFound(); }
  DispatchAnswer Invoke(int, const QVariantList&) override { return NotFound(); }
  int GetDispatchId(const QString&) const override { return -1; }
  void Advise(EventListener) override {}
  ComponentResult GetInterfaceSafetyOptions(const QString&, std::uint32_t& supported,
                                            std::uint32_t& enabled) const override {
    supported = 0;
    enabled = 0;
    return kComponentNoInterface;
  }
  ComponentResult SetInterfaceSafetyOptions(const QString&, std::uint32_t, std::uint32_t) override {
    return kComponentNoInterface;
  }

 private:
  static DispatchAnswer NotFound() {
    DispatchAnswer answer;
    answer.status = DispatchStatus::kMemberNotFound;
    answer.error = QStringLiteral("The property page has no members");
    return answer;
  }
  QPointer<QWidget> m_page;
};

class ZorbocxControlClassObject : public ComponentClassObject {
 public:
  ComponentResult CreateInstance(QWidget* parent, ComponentInstance** instance) override {
    if (!instance) return kComponentInvalidArgument;
    // The engine has to be up before the control's constructor runs; for later controls this call
    // returns at once.
    ZorbocxModule::Get().StartEngine();
    auto* control = new CZorbocxCtrl(parent);
    control->Create();
    *instance = new ZorbocxInstance(control);
    return kComponentOk;
  }
  ComponentResult LockServer(bool lock) override {
    ZorbocxModule::Get().Lock(lock);
    return kComponentOk;
  }
};

class ZorbocxPageClassObject : public ComponentClassObject {
 public:
  ComponentResult CreateInstance(QWidget* parent, ComponentInstance** instance) override {
    if (!instance) return kComponentInvalidArgument;
    *instance = new ZorbocxPageInstance(new CZorbocxPropPage(parent));
    return kComponentOk;
  }
  ComponentResult LockServer(bool lock) override {
    ZorbocxModule::Get().Lock(lock);
    return kComponentOk;
  }
};

// GetClassObject hands out the addresses of these two, so they have static storage and a caller
// must not delete them. Holding one does not keep the library in use; only instances and locks do.
ZorbocxControlClassObject g_zorbocxControlClassObject;
ZorbocxPageClassObject g_zorbocxPageClassObject;

}  // namespace

ZorbocxModule::ZorbocxModule()
    : m_controlFactory(QString::fromLatin1(kControlProgId), QString::fromLatin1(kControlClassId),
                       CZorbocxCtrl::staticMetaObject),
      m_pageFactory(QString::fromLatin1(kPropPageProgId), QString::fromLatin1(kPropPageClassId),
                    CZorbocxPropPage::staticMetaObject) {}

ZorbocxModule& ZorbocxModule::Get() {
  static ZorbocxModule module;
  return module;
}

// dladdr names the file this very function was loaded from. A file called libzorbocx.so passes;
// libzorbocx.so.1 does not end in ".so" and gives an empty path, on which RegisterServer fails and
// StartEngine goes on without a folder.
QString ZorbocxModule::GetLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ZorbocxModule::GetLibraryPath), &info) == 0 || !info.dli_fname) return {};
  const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
  // A program has no library of its own to name.
  if (!file.fileName().endsWith(QLatin1String(".so"))) return {};
  return file.absoluteFilePath();
}

ComponentResult ZorbocxModule::RegisterServer() {
  const QString path = GetLibraryPath();
  if (path.isEmpty()) return kSelfRegClassError;
  const TypeLibrary& library = ZorbocxTypeLibrary();
  const QString version = QStringLiteral("%1.%2").arg(library.majorVersion).arg(library.minorVersion);
  RegistryKey typeLib;
  // The key is built from the library id and then the version: major 2 and minor 1 would end it in
  // "2.1". The chain stops at the first step that fails, and Flush comes last so that it follows
  // every value.
  const bool typeLibWritten =
      typeLib.Create(kZorbocxTypeLibKey + u'\\' + QLatin1String(library.id) + u'\\' + version) &&
      typeLib.WriteString(QStringLiteral("Name"), QString::fromLatin1(library.helpString)) &&
      typeLib.WriteString(QStringLiteral("Library"), path) &&
      typeLib.WriteDword(QStringLiteral("Locale"), static_cast<quint32>(library.locale)) && typeLib.Flush();
  if (!typeLibWritten) return kSelfRegTypeLibError;
  // No "safely scriptable" or "safely initializable" mark: the control
  // claims no safety for untrusted callers or data.
  const ClassFactory::RegistryValues controlValues{
      {QStringLiteral("UserTypeName"), LoadResourceString(kControlTypeNameId)},
      {QStringLiteral("ToolboxBitmap"), QStringLiteral("%1, %2").arg(path).arg(kToolBoxBitmapId)},
      {QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")},
      {QStringLiteral("MiscStatus"), QVariant::fromValue(kMiscStatus)},
      {QStringLiteral("TypeLib"), QString::fromLatin1(library.id)},
      {QStringLiteral("Version"), version},
      {QStringLiteral("Control"), QStringLiteral("1")},
  };
  const ClassFactory::RegistryValues pageValues{
      {QStringLiteral("UserTypeName"), LoadResourceString(kPropPageTypeNameId)},
      {QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")},
  };
  // The page's entries are tried only after the control's have succeeded. The last argument, true
  // for the control and false for the page, is matched in UnregisterServer.
  if (!m_controlFactory.UpdateInprocRegistry(path, controlValues, true) ||
      !m_pageFactory.UpdateInprocRegistry(path, pageValues, false))
    return kSelfRegClassError;
  return kComponentOk;
}

ComponentResult ZorbocxModule::UnregisterServer() {
  const TypeLibrary& library = ZorbocxTypeLibrary();
  RegistryKey typeLibs;
  RegistryKey probe;
  // A type library key that can't be opened counts as already removed; only a failed delete or
  // flush of one that opened is an error. The delete names the library id's key, one level above
  // the version that RegisterServer wrote.
  if (probe.Open(kZorbocxTypeLibKey + u'\\' + QLatin1String(library.id)) &&
      !(typeLibs.Open(kZorbocxTypeLibKey) && typeLibs.DeleteSubKey(QLatin1String(library.id)) && typeLibs.Flush()))
    return kSelfRegTypeLibError;
  if (!m_controlFactory.RemoveFromRegistry(true) || !m_pageFactory.RemoveFromRegistry(false))
    return kSelfRegClassError;
  return kComponentOk;
}

ComponentResult ZorbocxModule::GetClassObject(const QString& classId, ComponentClassObject** object) {
  if (!object) return kComponentInvalidArgument;
  *object = nullptr;
  if (classId.compare(QLatin1String(kControlClassId), Qt::CaseInsensitive) == 0)
    *object = &g_zorbocxControlClassObject;
  else if (classId.compare(QLatin1String(kPropPageClassId), Qt::CaseInsensitive) == 0)
    *object = &g_zorbocxPageClassObject;
  return *object ? kComponentOk : kClassNotAvailable;
}

ComponentResult ZorbocxModule::CanUnloadNow() const {
  // One open control and no lock give 1 and 0, so the answer is kComponentFalse; both counts must
  // be back at 0.
  return m_objects == 0 && m_locks == 0 ? kComponentOk : kComponentFalse;
}

void ZorbocxModule::StartEngine() {
  if (m_engineStarted) return;
  // Set before the work begins, so a call made during the start returns at once instead of
  // starting again.
  m_engineStarted = true;
  DocumentApplication::SetCurrent(this);
  // The file dialogs of the export and import commands are the windows'
  // own, unless the container's process has set others.
  static FileDialogWindowRunner fileDialogs;
  // The runner is static because SetCurrent is handed its address, which has to stay valid after
  // this method returns.
  if (!FileDialogRunner::Current()) FileDialogRunner::SetCurrent(&fileDialogs);
  // Help opens in a window of the control's own where there is no browser.
  InstallHelpWindow();
  DefaultBoxTexts::Global().Load();
  m_preferenceStore.SetDefaults();
  CursorTable::Global().Load();
  // The built-in shapes only: no user shape file is read.
  SetFileVersion(kCurrentFileVersion);
  GetShapeLibrary().LoadBuiltIn();
  LoadPrinterDefaults();
  ClipboardFormatId = RegisterClipboardFormat(LoadResourceString(kZorbocxClipboardFormatName));
  // For /opt/app/libzorbocx.so the folder passed on is /opt/app; without a library path it is an
  // empty string.
  const QString library = GetLibraryPath();
  AddProcessTypeNames(library.isEmpty() ? QString() : QFileInfo(library).absolutePath());
  RegisterEditingToolWindows(WindowList::Global());
}

}  // namespace vorrel
