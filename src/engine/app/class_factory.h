#pragma once

// Makes the automation objects of one class for other programs. Each
// factory is one of the program's globals, built in the fixed order of
// ConstructGlobalObjects; it serves every client from the running program.
// Start-up registers the factories (from then on they make objects) and
// enters each class in the per-user component registry: under
// "Software\Classes\<ProgID>" the value "CLSID", and under
// "Software\Classes\CLSID\<class id>" the values "ProgID", "Class" (the
// run-time class name) and "LocalServer" (the program that serves it).

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

struct QMetaObject;

namespace vorrel {

class AutomationObject;

class ClassFactory {
 public:
  // The class is made through its invokable constructor without arguments.
  ClassFactory(QString progId, QString classId, const QMetaObject& metaObject);
  ~ClassFactory();
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  const QString& GetProgId() const { return m_progId; }
  const QString& GetClassId() const { return m_classId; }
  // The run-time class name.
  QString GetClassName() const;

  // A new object; null while the factory is not registered.
  std::unique_ptr<AutomationObject> CreateInstance() const;
  bool IsRegistered() const { return m_registered; }
  // Enters the class in the per-user component registry; false when the
  // registry cannot be written.
  bool UpdateRegistry(const QString& serverPath) const;
  // The further values of a class key: a whole number is stored as a
  // DWORD, anything else as text.
  using RegistryValues = std::vector<std::pair<QString, QVariant>>;
  // Enters an in-process class: the ProgID's "CLSID" (unless the class has
  // no ProgID key, withProgId false), the class key's "ProgID", "Class",
  // "InprocServer" and the further values. Entering it again leaves one
  // set of entries. False when the registry cannot be written.
  bool UpdateInprocRegistry(const QString& libraryPath, const RegistryValues& values, bool withProgId = true) const;
  // Removes the class id's key and, when asked, the ProgID's; other
  // classes' entries stay. False when the registry cannot be written.
  bool RemoveFromRegistry(bool withProgId) const;

  // The factories that exist, in the order they were built.
  static const std::vector<ClassFactory*>& GetFactories();
  // The factory of a ProgID (or class id), compared without regard to case;
  // null when none.
  static ClassFactory* Find(const QString& progIdOrClassId);
  static void RegisterAll();
  static void RevokeAll();
  static bool UpdateRegistryAll(const QString& serverPath);
  // The class id the component registry gives a ProgID; empty when none.
  static QString LookUpClassId(const QString& progId);

 private:
  QString m_progId;
  QString m_classId;
  const QMetaObject& m_metaObject;
  bool m_registered = false;
};

}  // namespace vorrel
