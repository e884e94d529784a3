// A stand-in for the conversion library in the dBase import tests. It
// exports mainproc as the library does, writes down what it was called with
// into the file VORREL_STANDIN_RECORD names (one argument a line, then the
// count, whether the vector ends with a null pointer and whether a handle
// came), and writes the box and link files of the scenario that
// VORREL_STANDIN_SCENARIO names.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class WorkFile {
 public:
  explicit WorkFile(const std::string& path) : m_out(path, std::ios::binary | std::ios::trunc) {}
  WorkFile& Number(std::int32_t value) {
    char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    m_out.write(bytes, 4);
    return *this;
  }
  // A counted text; with the terminating zero counted when asked.
  WorkFile& Text(const std::string& text, bool withZero = false) {
    Number(static_cast<std::int32_t>(text.size() + (withZero ? 1 : 0)));
    m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (withZero) m_out.put('\0');
    return *this;
  }
  WorkFile& Raw(const std::string& bytes) {
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return *this;
  }

 private:
  std::ofstream m_out;
};

struct BoxRecord {
  std::string text;
  std::int32_t depth;
};

void WriteBoxes(const std::string& path, const std::vector<BoxRecord>& boxes, const char* version = "Version 4.0.1") {
  WorkFile file(path);
  file.Text(version).Number(1).Text("Table title");
  file.Number(static_cast<std::int32_t>(boxes.size()));
  for (const BoxRecord& box : boxes) {
    file.Number(7).Number(8);
    if (box.text.empty())
      file.Number(0);
    else
      file.Text(box.text, true);
    file.Number(box.depth).Text("-").Number(2).Text(">one").Text(">two");
  }
}

void WriteLinks(const std::string& path, const std::vector<std::pair<std::int32_t, std::int32_t>>& links) {
  WorkFile file(path);
  file.Number(static_cast<std::int32_t>(links.size()));
  for (const auto& [parent, child] : links) file.Number(parent).Number(child).Number(0).Text("link");
}

// Box 0 heads the tree; its children come in link order (B before A), and
// box 4 is linked to nothing. Box 5 has a text of count 0. "\xE9" is an e
// with an acute accent in the 8-bit code page.
const std::vector<BoxRecord> kTree = {
    {"Root", 0}, {"A", 1}, {"B caf\xE9", 1}, {"A1", 2}, {"Loose", 0}, {"", 1},
};
const std::vector<std::pair<std::int32_t, std::int32_t>> kTreeLinks = {{0, 2}, {0, 1}, {1, 3}, {2, 5}};

std::string OptionValue(int count, char** arguments, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  for (int i = 1; i < count; ++i)
    if (arguments[i] && std::strncmp(arguments[i], prefix, length) == 0) return arguments[i] + length;
  return {};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int mainproc(int count, char** arguments, void* handle) {
  if (const char* record = std::getenv("VORREL_STANDIN_RECORD")) {
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) out << arguments[i] << '\n';
    out << count << '\n'
        << (arguments[count] == nullptr ? "null" : "not null") << '\n'
        << (handle ? "handle" : "no handle") << '\n';
  }
  const char* chosen = std::getenv("VORREL_STANDIN_SCENARIO");
  const std::string scenario = chosen ? chosen : "tree";
  const std::string folder = OptionValue(count, arguments, "-*");
  const std::string boxes = OptionValue(count, arguments, "-o");
  const std::string links = OptionValue(count, arguments, "-x");
  // The library's scratch and error files, in its own spelling.
  WorkFile(folder + "/vrl.tmp").Raw("scratch");
  WorkFile(folder + "/error.dat").Raw("W 1 note\n");

  if (scenario == "tree" || scenario == "warnings") {
    WriteBoxes(boxes, kTree);
    WriteLinks(links, kTreeLinks);
    return scenario == "warnings" ? 1024 : 0;
  }
  if (scenario == "no-records") {
    WriteBoxes(boxes, {});
    WriteLinks(links, {});
    return 0;
  }
  if (scenario == "wrong-version") {
    WriteBoxes(boxes, kTree, "Version 4.0.2");
    WriteLinks(links, kTreeLinks);
    return 0;
  }
  if (scenario == "empty-box-file") {
    WorkFile file(boxes);
    WriteLinks(links, kTreeLinks);
    return 0;
  }
  if (scenario == "missing-files") return 0;
  if (scenario == "bad-links") {
    // Out of range both ways, a second parent for box 2, a cycle through
    // the root, and a box linked to itself: only (0,1), (0,2) and (1,3)
    // stand.
    WriteBoxes(boxes, kTree);
    WriteLinks(links, {{0, 1}, {9, 1}, {0, -1}, {0, 2}, {1, 2}, {1, 3}, {3, 0}, {4, 4}, {2147483647, 3}});
    return 0;
  }
  if (scenario == "error") {
    WorkFile(boxes).Raw("E 2040 The table cannot be read.\n");
    return 3;
  }
  return 0;
}
