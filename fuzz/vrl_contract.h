#pragma once

// What the main program's reader of the description file (VRL.1) and the link
// file (VRL.2) relies on, checked over whatever a conversion wrote. Shared by
// the conversion fuzz target and the test that replays its seed corpus.

#include <cstddef>
#include <cstdint>
#include <string>

namespace scrib::fuzz {

class VrlContract {
 public:
  // Empty when the two files keep the contract, else the rule they break.
  static std::string Check(const std::string& description, const std::string& links) {
    if (description.empty() || IsErrorLine(description)) return links.empty() ? "" : "links without a diagram";
    VrlContract box(description);
    std::int32_t count = 0;
    std::string text;
    if (!box.Number(count) || count != 13 || !box.Bytes(count, text) || text != "Version 4.0.1") return "version";
    if (!box.Number(count) || !box.Terminated()) return "style or title";
    std::int32_t boxes = 0;
    if (!box.Number(boxes) || boxes < 1) return "box count";
    for (std::int32_t b = 0; b < boxes; ++b) {
      std::int32_t gotos = 0;
      if (!box.Number(count) || !box.Number(count) || !box.Terminated(true) || !box.Number(count) || !box.Plain('-') ||
          !box.Number(gotos) || gotos < 0)
        return "box record " + std::to_string(b);
      for (std::int32_t g = 0; g < gotos; ++g) {
        if (!box.Plain('>')) return "goto text of box " + std::to_string(b);
      }
    }
    if (!box.AtEnd()) return "bytes after the boxes";
    VrlContract link(links);
    std::int32_t linkCount = 0;
    if (!link.Number(linkCount) || linkCount < 0) return "link count";
    for (std::int32_t l = 0; l < linkCount; ++l) {
      std::int32_t from = 0;
      std::int32_t to = 0;
      if (!link.Number(from) || !link.Number(to) || !link.Number(count) || !link.Terminated())
        return "link record " + std::to_string(l);
      if (from < 0 || from >= boxes || to < 0 || to >= boxes) return "link end outside the boxes";
    }
    return link.AtEnd() ? "" : "bytes after the links";
  }

 private:
  explicit VrlContract(const std::string& bytes) : m_bytes(bytes) {}

  // The one error line that a stopped conversion leaves: "%4d %s %s %s\n"
  // with the negated message number.
  static bool IsErrorLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && text[start] == '-' && text.back() == '\n' &&
           text.find('\n') == text.size() - 1;
  }

  bool Number(std::int32_t& value) {
    if (m_at + 4 > m_bytes.size()) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
    value = static_cast<std::int32_t>(bits);
    m_at += 4;
    return true;
  }
  bool Bytes(std::int32_t count, std::string& out) {
    if (count < 0 || m_at + static_cast<std::size_t>(count) > m_bytes.size()) return false;
    out = m_bytes.substr(m_at, static_cast<std::size_t>(count));
    m_at += static_cast<std::size_t>(count);
    return true;
  }
  // With terminator: n = length + 1 ending in the only zero byte, or 0 when
  // empty (a box text is never empty).
  bool Terminated(bool required = false) {
    std::int32_t count = 0;
    std::string text;
    if (!Number(count) || count == 1 || (required && count == 0) || !Bytes(count, text)) return false;
    return count == 0 || text.find('\0') == text.size() - 1;
  }
  // Without terminator: no zero byte, and starting with its mark when not empty.
  bool Plain(char mark) {
    std::int32_t count = 0;
    std::string text;
    return Number(count) && Bytes(count, text) && text.find('\0') == std::string::npos &&
           (text.empty() ? mark == '-' : text[0] == mark);
  }
  bool AtEnd() const { return m_at == m_bytes.size(); }

  const std::string& m_bytes;
  std::size_t m_at = 0;
};

}  // namespace scrib::fuzz
