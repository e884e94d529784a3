// Build-time compiler of the built-in shapes: reads the readable shape
// source (builtin_shapes.txt) and writes the binary resource that
// ShapeLibrary::Read takes. Plain C++ so that it builds before the engine.
//
//   shape_compiler <source> <output>
//
// Source lines ('#' starts a comment):
//   group <name>                    a palette group, in palette order
//   shape <code> <name>             codes count up from 0 without gaps
//     in <group>; <group>           the groups that show the shape
//     polygon x,y x,y ...           kind 3
//     polypolygon x,y ... | x,y ... kind 4, one part per '|'
//     polyline x,y x,y ...          kind 5
// The shape's bounds are the box around all of its points, which must start
// at the origin so that the reader's normalising leaves the design alone.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
  int x = 0;
  int y = 0;
};

struct Element {
  int kind = 0;
  std::vector<Point> points;
  // Filled for kind 4 alone, where the counts add up to the size of points.
  std::vector<int> counts;
};

struct Shape {
  // Equals the shape's index in the shapes list. The shape records in the output leave it out,
  // because their order gives it.
  int code = 0;
  std::string name;
  std::vector<Element> elements;
};

struct Group {
  std::string name;
  std::vector<int> codes;
};

// Two-point strokes shorter than this both ways are dropped by the reader.
constexpr int kStrayStrokeLength = 15;
// Highest coordinate a point may have, inclusive. The searches for the smallest coordinate also
// start from it, which works because no accepted point lies above it.
constexpr int kDesignLimit = 32000;

// Gives an empty string for blank input. Dropping \r as well lets a source with CRLF line ends
// read the same on every platform.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  std::cerr << file << ":" << line << ": error: " << message << "\n";
  std::exit(1);
}

class Writer {
 public:
  void Int(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Shifting an unsigned copy puts the low byte first whatever the byte order of the building
    // machine: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  // Writes the count of 16-bit units, then each character with a zero high byte, and no
  // terminator: "AB" gives the count 2, then 41 00 42 00. This holds only for ASCII, which main
  // checks for group names.
  void Utf16(const std::string& ascii) {
    Int(static_cast<int32_t>(ascii.size()));
    for (unsigned char c : ascii) {
      m_bytes.push_back(static_cast<char>(c));
      m_bytes.push_back(0);
    }
  }
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: shape_compiler <source> <output>\n";
    return 2;
  }
  const std::string file = argv[1];
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot open the source");

  std::vector<Group> groups;
  std::map<std::string, std::size_t> groupIndex;
  std::vector<Shape> shapes;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Cuts at the first '#'; without one, find gives npos and substr keeps the whole line. A '#'
    // therefore cannot be part of a name.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (keyword == "group") {
      if (!shapes.empty()) Fail(file, lineNo, "groups come before the shapes");
      if (rest.empty() || groupIndex.count(rest)) Fail(file, lineNo, "empty or repeated group name");
      for (unsigned char c : rest) {
        if (c > 127) Fail(file, lineNo, "group names are plain ASCII");
      }
      groupIndex[rest] = groups.size();
      groups.push_back({rest, {}});
    } else if (keyword == "shape") {
      std::istringstream parts(rest);
      Shape shape;
      if (!(parts >> shape.code)) Fail(file, lineNo, "shape without a code");
      // The next free code is the number of shapes so far, so a gap, a repeat or a swapped pair
      // stops the build here.
      if (shape.code != static_cast<int>(shapes.size())) Fail(file, lineNo, "shape codes must count up from 0");
      std::getline(parts, shape.name);
      shape.name = Trim(shape.name);
      shapes.push_back(shape);
    } else if (keyword == "in") {
      if (shapes.empty()) Fail(file, lineNo, "'in' outside a shape");
      std::istringstream names(rest);
      std::string name;
      while (std::getline(names, name, ';')) {
        name = Trim(name);
        const auto found = groupIndex.find(name);
        if (found == groupIndex.end()) Fail(file, lineNo, "unknown group '" + name + "'");
        groups[found->second].codes.push_back(shapes.back().code);
      }
    } else if (keyword == "polygon" || keyword == "polypolygon" || keyword == "polyline") {
      if (shapes.empty()) Fail(file, lineNo, "element outside a shape");
      Element e;
      e.kind = keyword == "polygon" ? 3 : keyword == "polypolygon" ? 4 : 5;
      std::istringstream points(rest);
      std::string token;
      // Points since the last '|'. For "0,0 9,0 9,9 | 2,1 4,1 4,3" it reaches 3 twice, and counts
      // ends as 3, 3.
      int partSize = 0;
      while (points >> token) {
        if (token == "|") {
          if (e.kind != 4 || partSize == 0) Fail(file, lineNo, "misplaced '|'");
          e.counts.push_back(partSize);
          partSize = 0;
          continue;
        }
        Point p;
        char comma = 0;
        std::istringstream xy(token);
        if (!(xy >> p.x >> comma >> p.y) || comma != ',') Fail(file, lineNo, "bad point '" + token + "'");
        if (p.x < 0 || p.y < 0 || p.x > kDesignLimit || p.y > kDesignLimit) Fail(file, lineNo, "point out of range");
        e.points.push_back(p);
        ++partSize;
      }
      // No '|' follows the last part, so its count is added here; a trailing '|' leaves partSize
      // at 0 and fails.
      if (e.kind == 4) {
        if (partSize == 0) Fail(file, lineNo, "empty last part");
        e.counts.push_back(partSize);
      }
      const std::size_t minimum = e.kind == 5 ? 2 : 3;
      if (e.points.size() < minimum) Fail(file, lineNo, "too few points");
      // Both spans must be under the limit: 14 by 14 is refused, 15 by 0 is kept. Polylines of
      // three or more points are not tested.
      if (e.kind == 5 && e.points.size() == 2 && std::abs(e.points[0].x - e.points[1].x) < kStrayStrokeLength &&
          std::abs(e.points[0].y - e.points[1].y) < kStrayStrokeLength)
        Fail(file, lineNo, "a stroke this short is dropped by the reader");
      shapes.back().elements.push_back(std::move(e));
    } else {
      Fail(file, lineNo, "unknown keyword '" + keyword + "'");
    }
  }

  Writer out;
  out.Int(static_cast<int32_t>(shapes.size()));
  for (const Shape& shape : shapes) {
    out.Int(static_cast<int32_t>(shape.elements.size()));
    // A shape without elements is just the count 0, with no bounds after it.
    if (shape.elements.empty()) continue;
    int left = kDesignLimit, top = kDesignLimit, right = 0, bottom = 0;
    for (const Element& e : shape.elements) {
      for (const Point& p : e.points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
      }
    }
    if (left != 0 || top != 0) Fail(file, 0, "shape " + std::to_string(shape.code) + " does not start at the origin");
    // A lone horizontal stroke from 0,0 to 100,0 has bottom 0 and ends here.
    if (right == 0 || bottom == 0) Fail(file, 0, "shape " + std::to_string(shape.code) + " has no extent");
    for (int v : {0, 0, right, bottom}) out.Int(v);
    for (const Element& e : shape.elements) {
      out.Int(e.kind);
      // An element's own box may start anywhere within the shape; only the shape as a whole is
      // held to the origin.
      int l = kDesignLimit, t = kDesignLimit, r = 0, b = 0;
      for (const Point& p : e.points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
      }
      for (int v : {l, t, r, b}) out.Int(v);
      out.Int(static_cast<int32_t>(e.points.size()));
      for (const Point& p : e.points) {
        out.Int(p.x);
        out.Int(p.y);
      }
      // 0 for polygons and polylines, so the field is there for each kind.
      out.Int(static_cast<int32_t>(e.counts.size()));
      for (int c : e.counts) out.Int(c);
    }
  }
  out.Int(static_cast<int32_t>(groups.size()));
  for (const Group& g : groups) {
    out.Utf16(g.name);
    out.Int(static_cast<int32_t>(g.codes.size()));
    for (int c : g.codes) out.Int(c);
  }

  // Opened only after the whole source has passed, so a faulty source leaves an earlier output
  // file as it was. Binary mode keeps a byte of value 10 from being widened to CR LF on Windows.
  std::ofstream result(argv[2], std::ios::binary | std::ios::trunc);
  result.write(out.Bytes().data(), static_cast<std::streamsize>(out.Bytes().size()));
  if (!result) Fail(argv[2], 0, "cannot write the output");
  return 0;
}
