/*
 * Keeps the process-wide list of class factories and writes, reads and removes the registry
 * entries of their classes. A factory enters the list when constructed and leaves it when
 * destroyed; lookups and the operations on all factories walk that list in order. The registered
 * flag that permits making objects is separate from the registry: writing entries does not set it,
 * and clearing it removes no entries.
 */
#include "engine/app/class_factory.h"

#include "engine/platform/automation_object.h"
#include "engine/platform/registry_key.h"

#include <QMetaObject>

#include <algorithm>

namespace vorrel {

namespace {

const QString kClassesKey = QStringLiteral("Software\\Classes");

// Built on first use, so factories that are globals in different files can enter it in any order.
// It is complete before the first factory's constructor ends, so static factories are destroyed
// before the list and can still take themselves out.
std::vector<ClassFactory*>& Factories() {
  static std::vector<ClassFactory*> factories;
  return factories;
}

}  // namespace

// The meta-object is kept by reference and must outlive the factory.
ClassFactory::ClassFactory(QString progId, QString classId, const QMetaObject& metaObject)
    : m_progId(std::move(progId)), m_classId(std::move(classId)), m_metaObject(metaObject) {
  Factories().push_back(this);
}

ClassFactory::~ClassFactory() {
  auto& factories = Factories();
  factories.erase(std::remove(factories.begin(), factories.end(), this), factories.end());
}

QString ClassFactory::GetClassName() const {
  // The class's own name, without the namespace.
  const QString qualified = QString::fromLatin1(m_metaObject.className());
  // For "vorrel::Sheet" the last colon is at 7 and the name starts at 8. Without a colon the index
  // is -1, so the whole name is taken from 0.
  return qualified.mid(qualified.lastIndexOf(u':') + 1);
}

std::unique_ptr<AutomationObject> ClassFactory::CreateInstance() const {
  if (!m_registered) return nullptr;
  // newInstance returns null when the class has no matching invokable constructor; the cast then
  // gives null too, and deleting null does nothing.
  QObject* made = m_metaObject.newInstance();
  auto* object = qobject_cast<AutomationObject*>(made);
  if (!object) {
    delete made;
    return nullptr;
  }
  return std::unique_ptr<AutomationObject>(object);
}

bool ClassFactory::UpdateRegistry(const QString& serverPath) const {
  RegistryKey progIdKey;
  RegistryKey classKey;
  // The chain stops at the first failure, and values written before it stay.
  const bool written = progIdKey.Create(kClassesKey + u'\\' + m_progId) &&
                       progIdKey.WriteString(QStringLiteral("CLSID"), m_classId) &&
                       classKey.Create(kClassesKey + QStringLiteral("\\CLSID\\") + m_classId) &&
                       classKey.WriteString(QStringLiteral("ProgID"), m_progId) &&
                       classKey.WriteString(QStringLiteral("Class"), GetClassName()) &&
                       classKey.WriteString(QStringLiteral("LocalServer"), serverPath);
  return written && progIdKey.Flush() && classKey.Flush();
}

bool ClassFactory::UpdateInprocRegistry(const QString& libraryPath, const RegistryValues& values,
                                        bool withProgId) const {
  // Whatever an earlier registration left goes first, so that one set of
  // entries remains.
  RegistryKey classes;
  // A failure in this step is not reported; the writes below alone decide the result.
  if (classes.Create(kClassesKey + QStringLiteral("\\CLSID"))) {
    classes.DeleteSubKey(m_classId);
    classes.Flush();
  }
  RegistryKey progIdKey;
  RegistryKey classKey;
  // Without a ProgID key this starts as true, and the class key still gets its "ProgID" value.
  bool written = !withProgId || (progIdKey.Create(kClassesKey + u'\\' + m_progId) &&
                                 progIdKey.WriteString(QStringLiteral("CLSID"), m_classId) && progIdKey.Flush());
  written = written && classKey.Create(kClassesKey + QStringLiteral("\\CLSID\\") + m_classId) &&
            classKey.WriteString(QStringLiteral("ProgID"), m_progId) &&
            classKey.WriteString(QStringLiteral("Class"), GetClassName()) &&
            classKey.WriteString(QStringLiteral("InprocServer"), libraryPath);
  for (const auto& [name, value] : values) {
    if (!written) break;
    // Only int and unsigned int count as numbers: an int 5 becomes a DWORD, a 64-bit 5 the text
    // "5".
    const bool number = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt;
    written = number ? classKey.WriteDword(name, value.toUInt()) : classKey.WriteString(name, value.toString());
  }
  return written && classKey.Flush();
}

bool ClassFactory::RemoveFromRegistry(bool withProgId) const {
  // A key that is not there is removed already.
  RegistryKey probe;
  bool removed = true;
  if (probe.Open(kClassesKey + QStringLiteral("\\CLSID\\") + m_classId)) {
    RegistryKey classIds;
    // The key is deleted by name from its parent, so the parent is opened here.
    removed = classIds.Open(kClassesKey + QStringLiteral("\\CLSID")) && classIds.DeleteSubKey(m_classId) &&
              classIds.Flush();
  }
  if (withProgId && probe.Open(kClassesKey + u'\\' + m_progId)) {
    RegistryKey classes;
    // The earlier result is joined last, so the ProgID key is tried even when removing the class
    // id failed.
    removed = classes.Open(kClassesKey) && classes.DeleteSubKey(m_progId) && classes.Flush() && removed;
  }
  return removed;
}

const std::vector<ClassFactory*>& ClassFactory::GetFactories() { return Factories(); }

ClassFactory* ClassFactory::Find(const QString& progIdOrClassId) {
  for (ClassFactory* factory : Factories())
    if (factory->m_progId.compare(progIdOrClassId, Qt::CaseInsensitive) == 0 ||
        factory->m_classId.compare(progIdOrClassId, Qt::CaseInsensitive) == 0)
      return factory;
  return nullptr;
}

void ClassFactory::RegisterAll() {
  // Reaches only the factories that exist now; one built later starts unregistered.
  for (ClassFactory* factory : Factories()) factory->m_registered = true;
}

void ClassFactory::RevokeAll() {
  for (ClassFactory* factory : Factories()) factory->m_registered = false;
}

bool ClassFactory::UpdateRegistryAll(const QString& serverPath) {
  bool all = true;
  // The call stands before "&& all" so that one failure does not keep the remaining classes from
  // being entered.
  for (const ClassFactory* factory : Factories()) all = factory->UpdateRegistry(serverPath) && all;
  return all;
}

QString ClassFactory::LookUpClassId(const QString& progId) {
  RegistryKey key;
  QString classId;
  if (progId.isEmpty() || !key.Open(kClassesKey + u'\\' + progId) || !key.ReadString(QStringLiteral("CLSID"), classId))
    return {};
  return classId;
}

}  // namespace vorrel
