#pragma once

// The control's type library: what a container learns of the control
// without creating it. Every interface, event set and object with its
// identifier, and every member with its dispatch id, name, result,
// parameters (type and name, in order) and help string. The dispatch table
// of the control (zorbocx_dispatch_table.h) is what calls reach; the two
// differ where a container's late binding has always seen them differ.

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace vorrel {

struct TypeLibraryParameter {
  QString type;
  QString name;
};

struct TypeLibraryMember {
  int dispatchId;
  const char* name;
  // "void" for none.
  const char* resultType;
  // "type name, type name, ...": empty for none.
  const char* parameters;
  // False for the members declared without a help string.
  bool hasHelp = true;

  // The parameters in order.
  std::vector<TypeLibraryParameter> GetParameters() const;
  // "method <name>", or empty.
  QString GetHelpString() const;
};

struct TypeLibraryInfo {
  enum Kind { kDispatchInterface, kObjectClass };
  const char* name;
  Kind kind;
  const char* id;
  const char* helpString;
  bool hidden;
  bool control;
  // A dispatch interface's members; empty for an object class.
  std::span<const TypeLibraryMember> members;
  // An object class's interfaces, the default first, then the default
  // event source (marked with a leading '>').
  std::span<const char* const> interfaces;
};

struct TypeLibrary {
  const char* name;
  const char* id;
  int majorVersion;
  int minorVersion;
  int locale;
  const char* helpString;
  std::span<const TypeLibraryInfo> infos;

  // The type info of that name; null when none.
  const TypeLibraryInfo* Find(const QString& infoName) const;
};

const TypeLibrary& ZorbocxTypeLibrary();

}  // namespace vorrel
