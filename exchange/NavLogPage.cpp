/*
 * Turns a laid-out nav log page into tagged lines of text and reads such lines back. PageBytes
 * passes each text through Record, which cleans it with Field, so that a line feed ends one record
 * and nothing else. PageOfBytes walks the lines, takes them apart with Split and fills the page by
 * tag, appending to the lists, so their order is that of the records. The tags, the paper letters
 * and the row marks are written in one function and read in the other, and a change to one needs
 * the same change in the other.
 */
#include "exchange/NavLogPage.h"

#include <charconv>
#include <cstdio>

namespace skyplot {
namespace {

constexpr char kSeparator = '\x1F';

// A text as one field: its line breaks and separators become blanks.
std::string Field(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == kSeparator) c = ' ';
  return out;
}

void Record(std::string& out, char tag, std::initializer_list<std::string_view> fields) {
  out += tag;
  for (std::string_view f : fields) {
    out += kSeparator;
    out += Field(f);
  }
  out += '\n';
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  // For the last field `at` is npos and the count `at - from` is huge; substr stops at the line's
  // end, so the rest is taken whole. An empty line gives one empty field, and two separators side
  // by side give an empty field between them.
  for (size_t from = 0;;) {
    const size_t at = line.find(kSeparator, from);
    fields.push_back(line.substr(from, at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return fields;
}

std::optional<double> NumberOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole field: "45.5" is read, while "45.5x" and an empty field give
  // none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string PageBytes(const NavLogPage& page) {
  std::string out;
  // The letter is picked by the enum's value, A4 = 1 giving 'A', so the string must keep the order
  // of Paper, here and in PageOfBytes.
  const char paper = "LAFK"[static_cast<int>(page.paper)];
  Record(out, 'P', {std::string_view(&paper, 1), page.distanceUnit});
  Record(out, 'T', {page.title});
  for (const std::string& l : page.header) Record(out, 'H', {l});
  for (const std::string& l : page.warnings) Record(out, 'W', {l});
  for (const std::string& l : page.airports) Record(out, 'A', {l});
  for (const std::string& l : page.columnHeads) Record(out, 'C', {l});
  for (const PageRow& r : page.rows) {
    const std::string marks =
        std::string(r.alternate ? "a" : "") + (r.belowReserve ? "r" : "") + (r.top ? "t" : "");
    Record(out, 'R', {r.first, r.second, marks});
  }
  for (const std::string& l : page.fuel) Record(out, 'F', {l});
  for (const SketchMark& m : page.sketch)
    Record(out, 'S',
           {Number(m.latitude), Number(m.longitude), m.label, std::string_view(&m.kind, 1)});
  return out;
}

std::optional<NavLogPage> PageOfBytes(std::string_view bytes) {
  NavLogPage page;
  for (size_t from = 0; from < bytes.size();) {
    size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) return std::nullopt;  // every record ends its line
    const std::string_view line = bytes.substr(from, end - from);
    from = end + 1;
    if (line.size() < 2 || line[1] != kSeparator) return std::nullopt;
    const std::vector<std::string_view> f = Split(line.substr(2));
    // A field the record does not have reads as empty: a row without marks is a plain row, but a
    // sketch point without a latitude fails in NumberOf.
    const auto text = [&](size_t i) { return std::string(i < f.size() ? f[i] : ""); };
    switch (line[0]) {
      case 'P': {
        const std::string paper = text(0);
        // An empty field is looked up as '?', which is not among the letters, and so is refused.
        const size_t at = std::string_view("LAFK").find(paper.empty() ? '?' : paper[0]);
        if (paper.size() != 1 || at == std::string_view::npos) return std::nullopt;
        page.paper = static_cast<Paper>(at);
        page.distanceUnit = text(1);
        break;
      }
      case 'T':
        page.title = text(0);
        break;
      case 'H':
        page.header.push_back(text(0));
        break;
      case 'W':
        page.warnings.push_back(text(0));
        break;
      case 'A':
        page.airports.push_back(text(0));
        break;
      case 'C':
        page.columnHeads.push_back(text(0));
        break;
      case 'R': {
        PageRow& r = page.rows.emplace_back();
        r.first = text(0);
        r.second = text(1);
        const std::string marks = text(2);
        r.alternate = marks.find('a') != std::string::npos;
        r.belowReserve = marks.find('r') != std::string::npos;
        r.top = marks.find('t') != std::string::npos;
        break;
      }
      case 'F':
        page.fuel.push_back(text(0));
        break;
      case 'S': {
        const std::optional<double> lat = NumberOf(text(0));
        const std::optional<double> lon = NumberOf(text(1));
        const std::string kind = text(3);
        if (!lat || !lon || kind.size() != 1) return std::nullopt;
        page.sketch.push_back({*lat, *lon, text(2), kind[0]});
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return page;
}

}  // namespace skyplot
