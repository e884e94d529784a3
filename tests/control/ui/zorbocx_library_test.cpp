// The built libzorbocx.so as a container meets it: registration in the
// user's component registry, creation through the component loader by
// ProgID and class id, dispatch by id and by name, its idle state, its
// safety answers; and the type library against the dispatch table.

#include "control/zorbocx_dispatch_table.h"
#include "control/zorbocx_type_library.h"
#include "control/zorbocx_view_dispatch_tables.h"
#include "engine/platform/component_loader.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/shared_library.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <utility>

namespace vorrel::test {
namespace {

// Exercises the built control library from outside, through the component loader, the user
// registry and its exported symbols, and then compares the static type library with the dispatch
// tables in process. Each fixture test first registers the library, so creating a control by
// ProgID or class id resolves through the values that registration wrote. Created controls are
// parented to the fixture's container and called by id or by name. No teardown unregisters, one
// test ends unregistered and another ends with the registry file damaged, so a test must build on
// SetUp's registration and not on what an earlier test left.
const QString kZorbocxLibrary = QStringLiteral(ZORBOCX_LIBRARY);
const QString kZorbocxProgId = QStringLiteral("Vorrel Dororevuri.Vorrel Dororevuri.1");
// The ids of the control, its property page and the type library differ only in the last digit of
// their first group (7, 8 and 4), so one mistyped digit points at another registered entry.
const QString kZorbocxClassId = QStringLiteral("{8A1E4C27-5B3D-4F60-9C71-2D04E6B3A915}");
const QString kZorbocxPageClassId = QStringLiteral("{8A1E4C28-5B3D-4F60-9C71-2D04E6B3A915}");
const QString kZorbocxTypeLibKey = QStringLiteral("Software\\Classes\\TypeLib\\{8A1E4C24-5B3D-4F60-9C71-2D04E6B3A915}");

// A key that does not open yields a null string, and Qt compares a null string equal to an empty
// one. An expectation of an empty value would therefore also pass with the key missing; the values
// compared through this helper are all non-empty.
QString ReadValue(const QString& key, const QString& name) {
  RegistryKey open;
  QString value;
  if (open.Open(key)) open.ReadString(name, value);
  return value;
}

// Asks for the key alone, whatever it holds, so a key that was emptied but left behind after
// unregistering still counts as existing.
bool KeyExists(const QString& key) {
  RegistryKey open;
  return open.Open(key);
}

// Has to be the file behind RegistryKey: the damaged-registry case overwrites it, and with another
// path the real entries would stay readable and the control would still be created.
QString RegistryFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vorrel/user-registry.ini");
}

class ZorbocxLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so a missing library file is told
    // here and not as a string of failed creations.
    ASSERT_TRUE(QFileInfo(kZorbocxLibrary).isFile());
    ASSERT_EQ(ComponentLoader::RegisterServer(kZorbocxLibrary), kComponentOk);
  }

  // Takes a ProgID or a class id alike. A null pointer means that creation failed, and the reason
  // is to be had only by passing result.
  std::unique_ptr<ComponentInstance> Make(const QString& name, ComponentResult* result = nullptr) {
    return ComponentLoader::Create(name, &container, result);
  }

  // Parent of each created widget. The tests hold their controls in local pointers, which are
  // destroyed before the fixture's members are.
  QWidget container;
};

// SetUp has already registered once, so the call in the body is the second registration and the
// counts of values and subkeys after it would show duplicates. The foreign key lies under the same
// Software\Classes branch, so an unregistration that removed too much would take it along.
TEST_F(ZorbocxLibraryTest, RegisteringTwiceLeavesOneSetAndUnregisteringKeepsOthers) {
  // Another program's class stays whatever the control does.
  RegistryKey other;
  ASSERT_TRUE(other.Create(QStringLiteral("Software\\Classes\\Zorb.Document")));
  ASSERT_TRUE(other.WriteString(QStringLiteral("CLSID"), QStringLiteral("{0}")) && other.Flush());
  ASSERT_EQ(ComponentLoader::RegisterServer(kZorbocxLibrary), kComponentOk);

  const QString classKey = QStringLiteral("Software\\Classes\\CLSID\\") + kZorbocxClassId;
  // The canonical path is absolute with symbolic links resolved, and it is the form expected in
  // InprocServer, in the type library's Library value and, followed by a comma and a number, in
  // ToolboxBitmap.
  const QString path = QFileInfo(kZorbocxLibrary).canonicalFilePath();
  EXPECT_EQ(ReadValue(QStringLiteral("Software\\Classes\\") + kZorbocxProgId, QStringLiteral("CLSID")),
            kZorbocxClassId);
  struct Value {
    const char* name;
    QString value;
  };
  const Value values[] = {
      {"ProgID", kZorbocxProgId},
      {"Class", QStringLiteral("CZorbocxCtrl")},
      {"InprocServer", path},
      {"UserTypeName", QStringLiteral("Vorrel Dororevuri Control")},
      {"ToolboxBitmap", path + QStringLiteral(", 902")},
      {"ThreadingModel", QStringLiteral("Apartment")},
      {"TypeLib", QStringLiteral("{8A1E4C24-5B3D-4F60-9C71-2D04E6B3A915}")},
      {"Version", QStringLiteral("1.0")},
  };
  for (const Value& v : values) EXPECT_EQ(ReadValue(classKey, QString::fromLatin1(v.name)), v.value) << v.name;
  RegistryKey key;
  // Read apart from the table because it is a number. The count of ten below covers the eight
  // strings above, this value and one more that the test does not name, so a value added to the
  // registration has to raise that count.
  quint32 misc = 0;
  ASSERT_TRUE(key.Open(classKey));
  EXPECT_TRUE(key.ReadDword(QStringLiteral("MiscStatus"), misc));
  EXPECT_EQ(misc, 0x20191u);
  // One set: no value or key beyond those written.
  EXPECT_EQ(key.EnumValues().size(), 10);
  // The registration data of the class sits in values of this one key, so a subkey of whatever
  // name is an extra.
  EXPECT_TRUE(key.EnumSubKeys().isEmpty());
  EXPECT_EQ(ReadValue(QStringLiteral("Software\\Classes\\CLSID\\") + kZorbocxPageClassId,
                      QStringLiteral("UserTypeName")),
            QStringLiteral("Vorrel Dororevuri Property Page"));
  // The library path hangs below the version subkey, while the check after unregistering asks for
  // the parent key. Removing only the 1.0 level would fail there.
  EXPECT_EQ(ReadValue(kZorbocxTypeLibKey + QStringLiteral("\\1.0"), QStringLiteral("Library")), path);

  ASSERT_EQ(ComponentLoader::UnregisterServer(kZorbocxLibrary), kComponentOk);
  EXPECT_FALSE(KeyExists(classKey));
  EXPECT_FALSE(KeyExists(QStringLiteral("Software\\Classes\\") + kZorbocxProgId));
  EXPECT_FALSE(KeyExists(QStringLiteral("Software\\Classes\\CLSID\\") + kZorbocxPageClassId));
  EXPECT_FALSE(KeyExists(kZorbocxTypeLibKey));
  EXPECT_EQ(ReadValue(QStringLiteral("Software\\Classes\\Zorb.Document"), QStringLiteral("CLSID")),
            QStringLiteral("{0}"));
  // Unregistering again finds nothing to remove and still succeeds.
  EXPECT_EQ(ComponentLoader::UnregisterServer(kZorbocxLibrary), kComponentOk);
}

// Goes through the three spellings a container may use; the lower-cased ProgID shows that the
// lookup ignores case. The widget tree is compared by class names because the classes live in the
// library and their headers are not included here.
TEST_F(ZorbocxLibraryTest, CreatedByProgIdOrClassIdWithItsWindows) {
  for (const QString& name : {kZorbocxProgId, kZorbocxClassId, kZorbocxProgId.toLower()}) {
    // Starts as a failure so that the success code must have been written by the creation.
    ComponentResult result = kComponentFail;
    std::unique_ptr<ComponentInstance> control = Make(name, &result);
    ASSERT_TRUE(control) << name.toStdString();
    EXPECT_EQ(result, kComponentOk);
    QWidget* widget = control->GetWidget();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parentWidget(), &container);
    EXPECT_STREQ(widget->metaObject()->className(), "vorrel::CZorbocxCtrl");
    // The strip, then the panel with the diagram view, the Editor, the
    // Data view and the Analyzer view.
    QStringList children;
    // children() also lists objects that are no widgets, such as layouts, hence the filter. The
    // order compared is Qt's child order, which raising or lowering a child widget changes.
    for (QObject* child : widget->children())
      if (child->isWidgetType()) children.append(QString::fromLatin1(child->metaObject()->className()));
    EXPECT_EQ(children,
              (QStringList{QStringLiteral("vorrel::OCX_TOOL_BAR1"), QStringLiteral("vorrel::OCX_SPLIT_WND")}));
    QStringList views;
    // The index goes into the unfiltered child list, so it reaches the split window only as long
    // as no other object is created before it.
    for (QObject* child : widget->children().at(1)->children())
      if (child->isWidgetType()) views.append(QString::fromLatin1(child->metaObject()->className()));
    // The Analyzer view comes fourth; it names no class of its own.
    ASSERT_GE(views.size(), 4);
    EXPECT_EQ(views.mid(0, 3), (QStringList{QStringLiteral("vorrel::DIAGRAM_VIEW"), QStringLiteral("vorrel::EDIT_VIEW"),
                                            QStringLiteral("vorrel::DATA_VIEW")}));
  }
  // The property page is a class of its own.
  EXPECT_TRUE(Make(kZorbocxPageClassId));
}

// Each broken class gets a registry entry of its own, so creation gets past the lookup of the
// class and has to fail at its library. The plain names fail at the lookup itself, and both kinds
// must give the same answer.
TEST_F(ZorbocxLibraryTest, AnythingElseAnswersClassNotAvailable) {
  const QString folder = IsolatedRoot() + QStringLiteral("/zorbocx-broken");
  QDir().mkpath(folder);
  QFile text(folder + QStringLiteral("/libnot.so"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a library\n");
  text.close();
  struct Broken {
    const char* classId;
    QString library;
  };
  // In order: a file that does not exist, a file that is no library, a bare file name without a
  // folder, and an empty path. The bare name is that of the real library and is still refused.
  const Broken broken[] = {
      {"{00000000-0000-0000-0000-00000000AAA1}", folder + QStringLiteral("/missing.so")},
      {"{00000000-0000-0000-0000-00000000AAA2}", text.fileName()},
      {"{00000000-0000-0000-0000-00000000AAA3}", QStringLiteral("libzorbocx.so")},
      {"{00000000-0000-0000-0000-00000000AAA4}", QString()},
  };
  for (const Broken& b : broken) {
    RegistryKey key;
    ASSERT_TRUE(key.Create(QStringLiteral("Software\\Classes\\CLSID\\") + QLatin1String(b.classId)));
    ASSERT_TRUE(key.WriteString(QStringLiteral("InprocServer"), b.library) && key.Flush());
  }
  QStringList names{QStringLiteral("No.Such.Class"), QString(), QStringLiteral("{8A1E4C27}"),
                    QStringLiteral("Software\\Classes"), QString(300000, u'x')};
  for (const Broken& b : broken) names.append(QString::fromLatin1(b.classId));
  for (const QString& name : names) {
    // Starts as success so that the refusal must have been written by the call.
    ComponentResult result = kComponentOk;
    // Only the first 40 characters go into a failure message, as one of the names is 300000
    // characters long.
    EXPECT_FALSE(Make(name, &result)) << name.left(40).toStdString();
    EXPECT_EQ(result, kClassNotAvailable) << name.left(40).toStdString();
  }
  EXPECT_EQ(ComponentLoader::RegisterServer(text.fileName()), kClassNotAvailable);

  // A damaged registry file names nothing.
  QFile registry(RegistryFile());
  // Truncating drops the registration SetUp made for this test, so the ProgID that resolved a
  // moment ago must now be unknown. The bytes hold no zero, at which write() would stop.
  ASSERT_TRUE(registry.open(QIODevice::WriteOnly | QIODevice::Truncate));
  registry.write("\x01\x02[[[garbage\n=\n\xff\xfe");
  registry.close();
  ComponentResult result = kComponentOk;
  EXPECT_FALSE(Make(kZorbocxProgId, &result));
  EXPECT_EQ(result, kClassNotAvailable);
}

// Handles mean something only to the library that issued them, so the memory entries are resolved
// from the same file the control was created from. The blob passes from one control through a copy
// made by the container into a second control.
TEST_F(ZorbocxLibraryTest, ContainerReadsAndFreesBlobsThroughTheLibrarysEntries) {
  std::unique_ptr<ComponentInstance> control = Make(kZorbocxProgId);
  ASSERT_TRUE(control);
  // A title, an empty line and two sentences on lines of their own make two boxes, the count that
  // the second control must report after reading the copy.
  ASSERT_EQ(control->Invoke(QStringLiteral("BuildDiagramFromText"), {QStringLiteral("T\r\n\r\nA.\r\nB.\r\n")}).result,
            QVariant(0));
  SharedLibrary library;
  ASSERT_TRUE(library.Load(kZorbocxLibrary));
  using SizeEntry = std::size_t (*)(std::uint32_t);
  using LockEntry = void* (*)(std::uint32_t);
  using HandleEntry = std::uint32_t (*)(std::uint32_t);
  using UnlockEntry = int (*)(std::uint32_t);
  using AllocEntry = std::uint32_t (*)(std::uint32_t, std::size_t);
  const auto size = reinterpret_cast<SizeEntry>(library.Resolve("GlobalSize"));
  const auto lock = reinterpret_cast<LockEntry>(library.Resolve("GlobalLock"));
  const auto unlock = reinterpret_cast<UnlockEntry>(library.Resolve("GlobalUnlock"));
  // This local name hides the C library's free for the rest of the test, so each free below goes
  // to the library's entry.
  const auto free = reinterpret_cast<HandleEntry>(library.Resolve("GlobalFree"));
  const auto alloc = reinterpret_cast<AllocEntry>(library.Resolve("GlobalAlloc"));
  // The entries are called through raw pointers, so a missing one has to end the test here and not
  // crash it.
  ASSERT_TRUE(size && lock && unlock && free && alloc);

  // The handle travels as a signed number inside the variant and is turned back to its 32 unsigned
  // bits; 0 means that no blob was made.
  const auto blob = static_cast<std::uint32_t>(control->Invoke(QStringLiteral("SaveToBlob"), {}).result.toInt());
  ASSERT_NE(blob, 0u);
  const std::size_t bytes = size(blob);
  ASSERT_GT(bytes, 512u);
  // A copy the container made itself reads back into a second control.
  const std::uint32_t copy = alloc(0x2002, bytes);
  std::memcpy(lock(copy), lock(blob), bytes);
  EXPECT_EQ(unlock(copy), 1);
  EXPECT_EQ(unlock(blob), 1);
  std::unique_ptr<ComponentInstance> other = Make(kZorbocxProgId);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Invoke(QStringLiteral("ReadFromBlob"), {static_cast<int>(copy)}).result, QVariant(0));
  EXPECT_EQ(other->Invoke(QStringLiteral("GetBoxCount"), {}).result, QVariant(2));
  // Freeing answers 0 on success and gives the handle back on failure. The blob freed here then
  // has size 0, and the second attempt to free it returns its handle.
  EXPECT_EQ(free(blob), 0u);
  EXPECT_EQ(free(copy), 0u);
  EXPECT_EQ(size(blob), 0u);
  EXPECT_EQ(free(blob), blob);
}

// Covers both ways into the dispatcher. Lower-case and upper-case names must reach their members,
// and a refused call must leave the member unrun and carry the code that fits the reason.
TEST_F(ZorbocxLibraryTest, DispatchByIdAndByNameAndItsRefusals) {
  std::unique_ptr<ComponentInstance> control = Make(kZorbocxProgId);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->Invoke(14, {}).result, QVariant(1));
  EXPECT_EQ(control->Invoke(QStringLiteral("getlayerscount"), {}).result, QVariant(1));
  EXPECT_EQ(control->Invoke(QStringLiteral("BUILDDIAGRAMFROMTEXT"), {QStringLiteral("T\r\n\r\nA.\r\nB.\r\n")}).result,
            QVariant(0));
  EXPECT_EQ(control->Invoke(53, {}).result, QVariant(2));
  EXPECT_EQ(control->GetDispatchId(QStringLiteral("setrooturl")), 48);
  // The member holds either an int, taken as a dispatch id, or a string, taken as a name; the loop
  // chooses the overload by the variant's type.
  struct Refusal {
    QVariant member;
    QVariantList arguments;
    ComponentResult result;
  };
  // Id 11 takes one argument, so none and two fail by count, while a word and 1 << 40, which does
  // not fit 32 bits, fail by type. AboutBox and its id -552 are refused because the type library
  // declares them without a dispatch entry.
  const Refusal refusals[] = {
      {QStringLiteral("AboutBox"), {}, kDispatchMemberNotFound},
      {-552, {}, kDispatchMemberNotFound},
      {QStringLiteral("NoSuchMember"), {}, kDispatchMemberNotFound},
      {41, {}, kDispatchMemberNotFound},
      {11, {}, kDispatchBadParameterCount},
      {11, {1, 2}, kDispatchBadParameterCount},
      {11, {QStringLiteral("two")}, kDispatchTypeMismatch},
      {11, {qint64{1} << 40}, kDispatchTypeMismatch},
      {51, {1, QVariantList{}, QStringLiteral("x")}, kDispatchTypeMismatch},
  };
  for (const Refusal& r : refusals) {
    const DispatchAnswer answer = r.member.typeId() == QMetaType::Int
                                      ? control->Invoke(r.member.toInt(), r.arguments)
                                      : control->Invoke(r.member.toString(), r.arguments);
    EXPECT_FALSE(answer.called) << r.member.toString().toStdString();
    EXPECT_EQ(DispatchResultOf(answer), r.result) << r.member.toString().toStdString();
  }
}

TEST_F(ZorbocxLibraryTest, IdleOnlyWithoutObjectsAndLocks) {
  // Holds only if no control of an earlier test is left in the process, since the answer depends
  // on the objects and locks still alive.
  EXPECT_TRUE(ComponentLoader::CanUnloadNow(kZorbocxProgId));
  std::unique_ptr<ComponentInstance> control = Make(kZorbocxProgId);
  ASSERT_TRUE(control);
  EXPECT_FALSE(ComponentLoader::CanUnloadNow(kZorbocxProgId));
  control.reset();
  EXPECT_TRUE(ComponentLoader::CanUnloadNow(kZorbocxProgId));

  SharedLibrary library;
  ASSERT_TRUE(library.Load(kZorbocxLibrary));
  // The class object is fetched straight from the library's entry because the lock is set on the
  // factory itself, with no control alive.
  const auto entry = reinterpret_cast<ComponentGetClassObjectEntry>(library.Resolve("DllGetClassObject"));
  ASSERT_TRUE(entry);
  ComponentClassObject* factory = nullptr;
  // utf16() points into the constant string, which stays unchanged, so the pointer is good for the
  // call.
  ASSERT_EQ(entry(reinterpret_cast<const char16_t*>(kZorbocxClassId.utf16()), &factory), kComponentOk);
  // A lock keeps the library in use although no object exists; it takes the matching false to make
  // it idle again.
  factory->LockServer(true);
  EXPECT_FALSE(ComponentLoader::CanUnloadNow(kZorbocxProgId));
  factory->LockServer(false);
  EXPECT_TRUE(ComponentLoader::CanUnloadNow(kZorbocxProgId));
  // Only the four entries show.
  for (const char* hidden : {"_ZN6vorrel13ZorbocxModule3GetEv", "main", "qt_resource_data"})
    EXPECT_FALSE(library.Resolve(hidden)) << hidden;
}

TEST_F(ZorbocxLibraryTest, ClaimsNoSafetyForUntrustedCallersOrData) {
  std::unique_ptr<ComponentInstance> control = Make(kZorbocxProgId);
  ASSERT_TRUE(control);
  // The value 9 is neither expected answer, so both zeros must have been written by the call.
  std::uint32_t supported = 9;
  std::uint32_t enabled = 9;
  const QString dispatch = QStringLiteral("{00020400-0000-0000-C000-000000000046}");
  EXPECT_EQ(control->GetInterfaceSafetyOptions(dispatch, supported, enabled), kComponentOk);
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(enabled, 0u);
  EXPECT_EQ(control->GetInterfaceSafetyOptions(QStringLiteral("{1}"), supported, enabled), kComponentNoInterface);
  // With mask 3, asking to turn the options on fails, while asking to turn them off succeeds, as
  // that claims nothing. An unknown interface is refused as such before its options matter.
  EXPECT_EQ(control->SetInterfaceSafetyOptions(dispatch, 3, 3), kComponentFail);
  EXPECT_EQ(control->SetInterfaceSafetyOptions(dispatch, 3, 0), kComponentOk);
  EXPECT_EQ(control->SetInterfaceSafetyOptions(QStringLiteral("{1}"), 1, 1), kComponentNoInterface);
  const QString classKey = QStringLiteral("Software\\Classes\\CLSID\\") + kZorbocxClassId;
  // Containers may also look for such a claim in the registry, so the class key must carry no
  // category subkey.
  EXPECT_FALSE(KeyExists(classKey + QStringLiteral("\\Implemented Categories")));
}

// Needs neither the fixture nor a registration, as it reads the tables directly. The dispatch
// table is checked against the declarations and the declarations against the table, so a member
// added to one side only shows up.
TEST(ZorbocxTypeLibrary, DiffersFromTheDispatchTableOnlyWhereDocumented) {
  const TypeLibrary& library = ZorbocxTypeLibrary();
  EXPECT_STREQ(library.name, "ZORBOCXLib");
  EXPECT_EQ(library.majorVersion, 1);
  EXPECT_EQ(library.minorVersion, 0);
  EXPECT_EQ(library.locale, 0x409);
  QStringList order;
  for (const TypeLibraryInfo& info : library.infos) order.append(QString::fromLatin1(info.name));
  EXPECT_EQ(order, (QStringList{"_DZorbocx", "_DZorbocxEvents", "Zorbocx", "IADiagramView", "ADiagramView",
                                "IAScriptView", "AScriptView", "IADataView", "ADataView", "IAAnalizerView",
                                "AAnalizerView"}));
  const TypeLibraryInfo* control = library.Find(QStringLiteral("_DZorbocx"));
  ASSERT_TRUE(control);
  EXPECT_TRUE(control->hidden);
  EXPECT_EQ(control->members.front().dispatchId, -552);
  EXPECT_EQ(control->members.size(), 55u);

  // Every dispatch entry stands in the type library by the same id and a
  // name that matches without regard to case.
  std::set<int> dispatched;
  for (const DispatchEntry& entry : kZorbocxDispatchTable) {
    dispatched.insert(entry.id);
    const auto it = std::find_if(control->members.begin(), control->members.end(),
                                 [&entry](const TypeLibraryMember& m) { return m.dispatchId == entry.id; });
    ASSERT_NE(it, control->members.end()) << entry.name;
    // The control's names may differ in case between the two tables; the names of the views'
    // members further down must match exactly.
    EXPECT_EQ(QString::fromLatin1(it->name).compare(QLatin1String(entry.name), Qt::CaseInsensitive), 0);
  }
  // What is declared but not reached: AboutBox.
  std::set<int> declaredOnly;
  for (const TypeLibraryMember& member : control->members)
    if (!dispatched.count(member.dispatchId)) declaredOnly.insert(member.dispatchId);
  EXPECT_EQ(declaredOnly,
            (std::set<int>{-552}));
  // The views' objects reach every member their interfaces declare, by the
  // same id and name; only the diagram view's takes more, by name.
  const std::pair<const char*, std::span<const DispatchEntry>> views[] = {
      {"IADiagramView", kADiagramViewDispatchTable},
      {"IAScriptView", kAScriptViewDispatchTable},
      {"IADataView", kADataViewDispatchTable},
      {"IAAnalizerView", kAAnalizerViewDispatchTable},
  };
  for (const auto& [name, table] : views) {
    const TypeLibraryInfo* info = library.Find(QString::fromLatin1(name));
    ASSERT_TRUE(info) << name;
    for (const TypeLibraryMember& member : info->members) {
      const auto it = std::find_if(table.begin(), table.end(),
                                   [&member](const DispatchEntry& e) { return e.id == member.dispatchId; });
      ASSERT_NE(it, table.end()) << name << " " << member.name;
      EXPECT_STREQ(it->name, member.name);
    }
    // The loop above proves that each declared member is in the table, and the difference in size
    // then gives the members reachable only through the table: nine for the diagram view and none
    // for the others. The subtraction is unsigned, so a table that is too short shows as a huge
    // number.
    EXPECT_EQ(table.size() - info->members.size(), std::string_view(name) == "IADiagramView" ? 9u : 0u) << name;
  }

  struct Member {
    const char* info;
    int id;
    const char* name;
    const char* result;
    QStringList parameters;
    const char* help;
  };
  // Samples compared in full, among them a member without parameters, one with pointer types, an
  // event and one without help text.
  const Member members[] = {
      {"_DZorbocx", 51, "SetValueProcessInfoField", "long", {"long box_id", "LPWSTR field_name", "LPWSTR field_value"},
       "method SetValueProcessInfoField"},
      {"_DZorbocx", 47, "URLDownloadToLocation", "BSTR", {"BSTR url", "BSTR FileName"}, "method URLDownloadToLocation"},
      {"_DZorbocx", 45, "GetXML", "BSTR", {}, "method GetXML"},
      {"_DZorbocx", -552, "AboutBox", "void", {}, ""},
      {"_DZorbocxEvents", 3, "AttachmentClicked", "void",
       {"long id", "BSTR attachment", "BSTR params", "BSTR description"}, ""},
      {"IADataView", 16, "SetDataToRow", "long", {"long row", "long nmb", "double* array"}, "method SetDataToRow"},
      {"IAAnalizerView", 3, "GeneratePats", "long",
       {"long type", "long clear_existing", "long use_start_end", "long include_all_layers"}, "method GeneratePats"},
  };
  for (const Member& m : members) {
    const TypeLibraryInfo* info = library.Find(QString::fromLatin1(m.info));
    ASSERT_TRUE(info) << m.info;
    // Looked up by id and not by name, so a wrong name under the right id is reported as a
    // difference of names.
    const auto it = std::find_if(info->members.begin(), info->members.end(),
                                 [&m](const TypeLibraryMember& member) { return member.dispatchId == m.id; });
    ASSERT_NE(it, info->members.end()) << m.name;
    EXPECT_STREQ(it->name, m.name);
    EXPECT_STREQ(it->resultType, m.result);
    QStringList parameters;
    for (const TypeLibraryParameter& p : it->GetParameters()) parameters.append(p.type + u' ' + p.name);
    EXPECT_EQ(parameters, m.parameters) << m.name;
    EXPECT_EQ(it->GetHelpString(), QString::fromLatin1(m.help)) << m.name;
  }
  // The coclass is the entry marked as a control; only the number of its interfaces is checked
  // here, not which they are.
  const TypeLibraryInfo* coclass = library.Find(QStringLiteral("Zorbocx"));
  ASSERT_TRUE(coclass);
  EXPECT_TRUE(coclass->control);
  EXPECT_EQ(coclass->interfaces.size(), 2u);
}

}  // namespace
}  // namespace vorrel::test
