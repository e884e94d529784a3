#pragma once

// The library of box shapes that turns a shape code into geometry: the
// built-in shapes, whose code is their position, and the user-defined shapes
// from code 1000 on, which are the pictures of the shared user-shape list.
// Boxes and free shapes draw their outlines through it, and box text layout
// asks it where text may go.

#include "view/shape.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class CDC;
class PictureList;

struct ShapeGroup {
  QString name;
  std::vector<int> codes;
};

class ShapeLibrary {
 public:
  static constexpr int kFirstUserShapeCode = 1000;

  // Shapes and groups in the built-in resource layout; a count of 0 keeps
  // what the library had.
  void Read(Archive& ar);
  // The shapes the program ships, in the layout Read takes.
  static QByteArray BuiltInResource();
  // Reads the built-in shapes; the program does so at start-up.
  void LoadBuiltIn();

  bool HasShapes() const { return !m_shapes.empty(); }
  int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
  // Null beyond the shapes.
  const Shape* GetShape(int code) const;
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  const ShapeGroup& GetGroup(int i) const { return m_groups.at(static_cast<std::size_t>(i)); }

  // The user shapes, by position; the program's shared user-shape list.
  PictureList& GetUserShapes() const;

  // Draws the shape with the selected pen and brush (or the prepared
  // gradient): a plain rectangle without built-in shapes, nothing for code
  // 0, the user shape's picture from 1000 on, shape 1 for other codes
  // outside the library.
  void DrawShape(CDC* dc, const Rect& rect, int code);
  // The code of the shape being drawn, plus one: one value for the whole
  // program, whichever library draws.
  static int GetCurrentShapeCode();

  // --- Palettes saved from the shape codes of a layer's boxes.
  void AddGroup(const QString& name, std::vector<int> codes);
  // The group keeps its name; nothing outside the groups.
  void SetGroupCodes(int i, std::vector<int> codes);

 private:
  std::vector<std::unique_ptr<Shape>> m_shapes;
  std::vector<ShapeGroup> m_groups;
};

// The program's one library.
ShapeLibrary& GetShapeLibrary();

}  // namespace vorrel
