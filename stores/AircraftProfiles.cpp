#include "stores/AircraftProfiles.h"

#include <stdexcept>

namespace skyplot {
// A check of the TOML parser's own that failed: the parser would otherwise assume it held.
struct TomlParserCheck : std::runtime_error {
  TomlParserCheck() : std::runtime_error("the TOML parser cannot read it") {}
};
[[noreturn]] void FailTomlParserCheck();
}  // namespace skyplot

// The parser's checks stay on in every build, and raise an error rather than abort (or, with
// NDEBUG, take an input that breaks them for granted).
#undef NDEBUG
#define TOML_ASSERT(expr) ((expr) ? static_cast<void>(0) : ::skyplot::FailTomlParserCheck())
#include <toml++/toml.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/Error.h"
#include "files/TextFile.h"

namespace skyplot {

void FailTomlParserCheck() {
  throw TomlParserCheck();
}

namespace {

// A problem of the file, with its line.
struct Damaged {
  std::string message;
};

std::string Upper(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  std::string out(begin == std::string_view::npos ? "" : text.substr(begin, end - begin + 1));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Where(std::string_view fileName, const toml::source_region& at) {
  return std::string(fileName) + ":" + std::to_string(at.begin.line) + ": ";
}

// A number of the table: an integer or a float, at least `least` (or above it when
// `above`).
std::optional<float> Number(const toml::table& t, std::string_view key, double least, bool above,
                            std::string_view fileName) {
  const toml::node* node = t.get(key);
  if (!node) return std::nullopt;
  const std::optional<double> value = node->value<double>();
  const bool fits =
      value && std::isfinite(*value) && *value < 1e7 && (above ? *value > least : *value >= least);
  if (!fits) {
    throw Damaged{Where(fileName, node->source()) + std::string(key) + " wants a number " +
                  (above ? "above " : "of at least ") + std::to_string(static_cast<int>(least))};
  }
  return static_cast<float>(*value);
}

std::optional<ClimbProfile> Slope(const toml::table& t, const char* which,
                                  const toml::source_region& at, std::string_view fileName) {
  const std::string name = which;
  const std::optional<float> rate = Number(t, name + "_rate", 0, true, fileName);
  const std::optional<float> tas = Number(t, name + "_tas", 0, true, fileName);
  const std::optional<float> flow = Number(t, name + "_flow", 0, false, fileName);
  if (!rate && !tas && !flow) return std::nullopt;
  if (!rate || !tas || !flow)
    throw Damaged{Where(fileName, at) + "the " + name + " wants " + name + "_rate, " + name +
                  "_tas and " + name + "_flow together"};
  return ClimbProfile{*rate, *tas, *flow};
}

AircraftProfile ProfileOf(const toml::table& t, const toml::source_region& at,
                          std::string_view fileName) {
  static constexpr std::string_view kKeys[] = {"usable_fuel",  "taxi_fuel",   "reserve_minutes",
                                               "climb_rate",   "climb_tas",   "climb_flow",
                                               "descent_rate", "descent_tas", "descent_flow"};
  for (const auto& [key, node] : t) {
    bool known = false;
    for (std::string_view k : kKeys) known = known || key.str() == k;
    if (!known)
      throw Damaged{Where(fileName, node.source()) + "unknown key \"" + std::string(key.str()) +
                    "\""};
  }
  AircraftProfile p;
  p.usableFuel = Number(t, "usable_fuel", 0, false, fileName);
  p.taxiFuel = Number(t, "taxi_fuel", 0, false, fileName);
  p.reserveMinutes = Number(t, "reserve_minutes", 0, false, fileName);
  p.climb = Slope(t, "climb", at, fileName);
  p.descent = Slope(t, "descent", at, fileName);
  return p;
}

// Where `text` holds what this reader does not take: "LINE: what", or none. The profiles are
// ASCII, as the aircraft table's names are: the parser trips over some characters beyond it
// outside a string. A control character but the tab and the line ends TOML forbids, and a
// table's name must follow its "[" (the parser assumes it does).
std::optional<std::string> Unreadable(std::string_view text) {
  size_t line = 1;
  bool lineStart = true;  // only blanks so far on this line
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    if (c == '\n') {
      ++line;
      lineStart = true;
      continue;
    }
    if (byte >= 0x80)
      return std::to_string(line) + ": a byte beyond ASCII (" + code +
             "); the profiles are written in ASCII";
    if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F)
      return std::to_string(line) + ": a control character (" + code +
             "), which TOML does not allow";
    if (c == '[' && lineStart) {
      size_t k = i + 1;
      if (k < text.size() && text[k] == '[') ++k;
      while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
      const char first = k < text.size() ? text[k] : '\n';
      const bool bare = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                        (first >= '0' && first <= '9') || first == '_' || first == '-';
      if (!bare && first != '"' && first != '\'')
        return std::to_string(line) + ": a table's name must follow \"[\"";
    }
    if (c != ' ' && c != '\t' && c != '\r') lineStart = false;
  }
  return std::nullopt;
}

}  // namespace

ProfileReading ReadAircraftProfile(std::string_view text, std::string_view name,
                                   std::string_view fileName) {
  ProfileReading reading;
  // What TOML never allows is said before the parser sees it: a control character but the
  // tab and the line ends, and a byte above ASCII outside a string or a comment (which
  // trips the parser's own checks).
  if (const std::optional<std::string> bad = Unreadable(text)) {
    reading.problem = std::string(fileName) + ":" + *bad;
    return reading;
  }
  try {
    const toml::table file = toml::parse(text, fileName);
    const std::string wanted = Upper(name);
    // Every aircraft's table is checked, so that a damaged one is found before it is flown.
    for (const auto& [key, node] : file) {
      const toml::table* t = node.as_table();
      if (!t)
        throw Damaged{Where(fileName, node.source()) + "\"" + std::string(key.str()) +
                      "\" is no aircraft's table"};
      const AircraftProfile p = ProfileOf(*t, node.source(), fileName);
      if (Upper(key.str()) == wanted && !reading.profile) reading.profile = p;
    }
  } catch (const toml::parse_error& e) {
    reading.profile.reset();
    reading.problem = Where(fileName, e.source()) + std::string(e.description());
  } catch (const Damaged& d) {
    reading.profile.reset();
    reading.problem = d.message;
  } catch (const TomlParserCheck& e) {
    reading.profile.reset();
    reading.problem = std::string(fileName) + ": " + e.what();
  }
  return reading;
}

ProfileReading LoadAircraftProfile(const std::filesystem::path& installation,
                                   std::string_view name) {
  const std::filesystem::path path = installation / kAircraftProfilesFileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const SkyError& e) {
    return {std::nullopt, std::string(kAircraftProfilesFileName) + ": " + e.what()};
  }
  return ReadAircraftProfile(text, name);
}

}  // namespace skyplot
