#pragma once

// The library of box shapes that turns a shape code into geometry: the
// built-in shapes, whose code is their position, and the user-defined shapes
// from code 1000 on, which are the pictures of the shared user-shape list.
// Boxes and free shapes draw their outlines through it, and box text layout
// asks it where text may go.

#include "engine/model/shape.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace vorrel {

class Archive;
class CDC;
class Picture;
class PictureList;

struct ShapeGroup {
  QString name;
  std::vector<int> codes;
};

class ShapeLibrary {
 public:
  static constexpr int kFirstUserShapeCode = 1000;
  // The group after the built-in ones that shows the user shapes.
  static constexpr char kUserGroupName[] = "User Defined Shapes";
  // The Qt resource that holds the shapes the program ships, compiled at
  // build time from resources/shapes/ into the layout Read takes.
  static constexpr char kBuiltInResourcePath[] = ":/vorrel/shapes/builtin_shapes.bin";

  // Shapes and groups in the built-in resource layout; a count of 0 keeps
  // what the library had.
  void Read(Archive& ar);
  // Reads the built-in shapes; the program does so at start-up. A missing
  // resource leaves the library as it was.
  void LoadBuiltIn();
  // Destroys every shape and group, built-in ones included: boxes then draw
  // as plain rectangles.
  void Clear();

  // Set by every editing operation; the program asks at exit whether the
  // user shapes are saved while it is set.
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }

  bool HasShapes() const { return !m_shapes.empty(); }
  // Moves on with every change of the shapes' geometry, so that answers
  // worked out from an earlier revision can be told apart.
  quint64 GetRevision() const { return m_revision; }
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

  // Where the segment (x1, y1)-(x2, y2) towards a box meets the outline of
  // shape code fitted into rect; (x2, y2) for codes outside the built-in
  // shapes, user shapes included.
  Point GetOutlinePoint(int code, const Rect& rect, int x1, int y1, int x2, int y2) const;
  // The text area the user drew over a box of rectangle rect for built-in
  // shape code; later codes only set the modified flag.
  void SetTextArea(int code, const Rect& rect, std::span<const Point> points);

  // --- User shapes.
  // Appends a copy of the picture unless an equal one is held already.
  void AddUserShape(const Picture& picture);
  // Destroys user shape code and refills group number group (1-based, the
  // group the palette shows) with the codes of the remaining user shapes.
  void RemoveUserShape(int code, int group);
  // The last group, when it is the user group, takes the codes of the user
  // shapes in list order.
  void RebuildUserGroup();

  // --- Groups, counted from 1 in palette order; group 0 is every shape.
  // A number above the group count counts as 0.
  int GetGroupShapeCount(int group) const;
  // Code at position in the group (0 at its end; a position past the end
  // counts as 0); in group 0 the position itself.
  int GetGroupShapeCode(int group, int position) const;
  // A group with a copy of the codes, inserted at position (-1 appends);
  // nothing for no codes.
  void AddGroup(const std::vector<int>& codes, const QString& name, int position);
  // The group (0-based) keeps its name; nothing outside the groups.
  void SetGroupCodes(int i, std::vector<int> codes);

 private:
  // 1000, 1001, ... one code per user shape in list order.
  std::vector<int> UserShapeCodes() const;

  std::vector<std::unique_ptr<Shape>> m_shapes;
  std::vector<ShapeGroup> m_groups;
  bool m_modified = false;
  quint64 m_revision = 0;
};

// The program's one library.
ShapeLibrary& GetShapeLibrary();

}  // namespace vorrel
