/*
 * Keeps a process-wide list of class factories and makes automation objects through their Qt
 * meta-objects. A factory joins the list when constructed and leaves it when destroyed, and the
 * static functions work over that list. CreateInstance depends on the flag that RegisterAll sets
 * and RevokeAll clears; writing the registry entries is a separate step that leaves the flag
 * alone.
 */
#include "app/class_factory.h"

#include "platform/automation_object.h"
#include "platform/registry_key.h"

#include <QMetaObject>

#include <algorithm>

namespace vorrel {

namespace {

const QString kClassesKey = QStringLiteral("Software\\Classes");

// A static inside a function is made at its first use, so factories that are static objects
// themselves can join whatever the order of initialisation.
std::vector<ClassFactory*>& Factories() {
  static std::vector<ClassFactory*> factories;
  return factories;
}

}  // namespace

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
  // In "vorrel::Sample" the last colon is at 7, so the name starts at 8. Without a colon the
  // search gives -1 and the whole name is kept.
  return qualified.mid(qualified.lastIndexOf(u':') + 1);
}

std::unique_ptr<AutomationObject> ClassFactory::CreateInstance() const {
  if (!m_registered) return nullptr;
  // Qt can only call a constructor marked Q_INVOKABLE here and gives null otherwise. An object of
  // another type is deleted below, so the caller receives an AutomationObject it owns, or null.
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
  // The chain stops at the first failure; values already written stay in the registry.
  const bool written = progIdKey.Create(kClassesKey + u'\\' + m_progId) &&
                       progIdKey.WriteString(QStringLiteral("CLSID"), m_classId) &&
                       classKey.Create(kClassesKey + QStringLiteral("\\CLSID\\") + m_classId) &&
                       classKey.WriteString(QStringLiteral("ProgID"), m_progId) &&
                       classKey.WriteString(QStringLiteral("Class"), GetClassName()) &&
                       classKey.WriteString(QStringLiteral("LocalServer"), serverPath);
  return written && progIdKey.Flush() && classKey.Flush();
}

const std::vector<ClassFactory*>& ClassFactory::GetFactories() { return Factories(); }

// Finds factories whether or not they are registered. If two share an identifier, the one
// constructed first wins.
ClassFactory* ClassFactory::Find(const QString& progIdOrClassId) {
  for (ClassFactory* factory : Factories())
    if (factory->m_progId.compare(progIdOrClassId, Qt::CaseInsensitive) == 0 ||
        factory->m_classId.compare(progIdOrClassId, Qt::CaseInsensitive) == 0)
      return factory;
  return nullptr;
}

void ClassFactory::RegisterAll() {
  for (ClassFactory* factory : Factories()) factory->m_registered = true;
}

void ClassFactory::RevokeAll() {
  for (ClassFactory* factory : Factories()) factory->m_registered = false;
}

bool ClassFactory::UpdateRegistryAll(const QString& serverPath) {
  bool all = true;
  // The call stands before the && so that one factory's failure does not keep the later ones from
  // being written.
  for (const ClassFactory* factory : Factories()) all = factory->UpdateRegistry(serverPath) && all;
  return all;
}

QString ClassFactory::LookUpClassId(const QString& progId) {
  RegistryKey key;
  QString classId;
  // An empty progId would name no class below the classes key, so it is refused before the key is
  // opened.
  if (progId.isEmpty() || !key.Open(kClassesKey + u'\\' + progId) || !key.ReadString(QStringLiteral("CLSID"), classId))
    return {};
  return classId;
}

}  // namespace vorrel
