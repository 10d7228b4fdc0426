#include "exchange/WindsAloftBulletin.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace skyplot {

namespace {

constexpr size_t kTabStop = 8;
constexpr size_t kIdentMaxLength = 4;  // as the facility records hold one
constexpr int kSignlessAbove = 24000;  // [ft] the temperatures above are below zero
constexpr int kLightAndVariable = 99;
constexpr int kFastFrom = 51, kFastTo = 86;  // directions that add 100 knots
constexpr int kFastOffset = 50;
constexpr int kFastKnots = 100;
constexpr int kHighestLevel = 99999;
constexpr size_t kRowsReserved = 1024;  // well above a national table's stations  // [ft] the most
                                        // the headings' five digits hold

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A word of a line and its columns [0-based, `end` one past its last character].
struct Word {
  size_t begin = 0;
  size_t end = 0;
  std::string_view text;
};

// What each byte is to a line of the table: a blank between words, a character of a word
// (printable ASCII), or neither.
enum class ByteClass : uint8_t { Blank, Word, Other };

constexpr std::array<ByteClass, 256> kByteClass = [] {
  std::array<ByteClass, 256> classes{};
  for (size_t c = 0; c < classes.size(); ++c)
    classes[c] = c == ' '                 ? ByteClass::Blank
                 : c >= 0x21 && c <= 0x7E ? ByteClass::Word
                                          : ByteClass::Other;
  return classes;
}();

ByteClass ClassOf(char c) {
  return kByteClass[static_cast<unsigned char>(c)];
}

// The words of a line that holds only printable ASCII and blanks, into `words`; false when it
// holds anything else (the byte's position in `bad`).
bool WordsOf(std::string_view line, std::vector<Word>& words, size_t& bad) {
  words.clear();
  const size_t n = line.size();
  size_t at = 0;
  while (at < n) {
    const ByteClass c = ClassOf(line[at]);
    if (c == ByteClass::Blank) {
      ++at;
      continue;
    }
    if (c == ByteClass::Other) {
      bad = at;
      return false;
    }
    const size_t begin = at;
    while (++at < n && ClassOf(line[at]) == ByteClass::Word) {
    }
    words.push_back({begin, at, line.substr(begin, at - begin)});
  }
  return true;
}

// The identifiers seen, each of at most four characters packed into a number, in a table
// of open addressing: a national bulletin's 180 stations without an allocation each.
class IdentSet {
 public:
  // False when `ident` was there already.
  bool Insert(std::string_view ident) {
    uint32_t key = 1;  // 0 marks a free slot
    for (const char c : ident) key = key << 8 | static_cast<unsigned char>(c);
    if (2 * (count_ + 1) > slots_.size()) Grow();
    return Place(key);
  }

 private:
  bool Place(uint32_t key) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = (key * 2654435761u) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<uint32_t> old(slots_.empty() ? 0 : slots_.size() * 2, 0);
    if (old.empty()) old.resize(256, 0);
    old.swap(slots_);
    count_ = 0;
    for (const uint32_t key : old)
      if (key != 0) Place(key);
  }

  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

// The line with its tabs stepped out to the next column of eight, into `buffer` when it has
// one.
std::string_view Expanded(std::string_view line, std::string& buffer) {
  if (line.find('\t') == std::string_view::npos) return line;
  buffer.clear();
  for (const char c : line) {
    if (c == '\t') {
      buffer.append(kTabStop - buffer.size() % kTabStop, ' ');
    } else {
      buffer.push_back(c);
    }
  }
  return buffer;
}

bool IsBlank(std::string_view line) {
  for (const char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "ddhhmmZ".
std::optional<BulletinTime> TimeOf(std::string_view word) {
  if (word.size() != 7 || word.back() != 'Z' || !AllDigits(word.substr(0, 6))) return std::nullopt;
  const BulletinTime t{DigitsValue(word.substr(0, 2)), DigitsValue(word.substr(2, 2)),
                       DigitsValue(word.substr(4, 2))};
  if (t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59) return std::nullopt;
  return t;
}

// "hhmm" as minutes of the day, 0000 to 2400.
std::optional<int> MinutesOf(std::string_view hhmm) {
  if (hhmm.size() != 4 || !AllDigits(hhmm)) return std::nullopt;
  const int hours = DigitsValue(hhmm.substr(0, 2));
  const int minutes = DigitsValue(hhmm.substr(2, 2));
  if (minutes > 59 || hours * 60 + minutes > 24 * 60) return std::nullopt;
  return hours * 60 + minutes;
}

// The first word of `text` and what follows it.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  text = Trimmed(text);
  const size_t end = text.find_first_of(" \t");
  rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
  return text.substr(0, end);
}

// Whether the first word of `line` is `word`, as FirstWord would find it.
bool FirstWordIs(std::string_view line, std::string_view word) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  line.remove_prefix(at);
  if (!StartsWith(line, word)) return false;
  return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// "DATA BASED ON ddhhmmZ": false when the time cannot be read.
bool ReadBasedOn(std::string_view rest, WindsAloftBulletin& bulletin) {
  const std::optional<BulletinTime> t = TimeOf(FirstWord(rest, rest));
  if (t) bulletin.basedOn = t;
  return t.has_value();
}

// "VALID ddhhmmZ FOR USE hhmm-hhmmZ" and whatever follows ("TEMPS NEG ABV 24000").
bool ReadValid(std::string_view rest, WindsAloftBulletin& bulletin) {
  const std::optional<BulletinTime> t = TimeOf(FirstWord(rest, rest));
  if (!t) return false;
  rest = Trimmed(rest);
  if (!StartsWith(rest, "FOR USE")) return false;
  std::string_view span = FirstWord(rest.substr(7), rest);
  if (!span.empty() && span.back() == '.') span.remove_suffix(1);
  if (span.size() != 10 || span[4] != '-' || span[9] != 'Z') return false;
  const std::optional<int> from = MinutesOf(span.substr(0, 4));
  const std::optional<int> to = MinutesOf(span.substr(5, 4));
  if (!from || !to) return false;
  bulletin.valid = t;
  bulletin.forUseFrom = from;
  bulletin.forUseTo = to;
  return true;
}

// The headings of an FT line: ascending levels [ft] and the column just past each [0-based].
struct Headings {
  std::vector<int> levels;
  std::vector<size_t> ends;
};

std::optional<Headings> HeadingsOf(const std::vector<Word>& words, std::string& error) {
  Headings h;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view w = words[i].text;
    if (!AllDigits(w) || w.size() > 5) {
      error = "the FT line's heading \"" + std::string(w) + "\" is not a level in feet";
      return std::nullopt;
    }
    const int level = DigitsValue(w);
    if (level <= 0 || level > kHighestLevel || (!h.levels.empty() && level <= h.levels.back())) {
      error = "the FT line's levels do not rise (" + std::string(w) + ")";
      return std::nullopt;
    }
    h.levels.push_back(level);
    h.ends.push_back(words[i].end);
  }
  if (h.levels.empty()) {
    error = "the FT line names no level";
    return std::nullopt;
  }
  return h;
}

std::string LevelName(int altitude) {
  return std::to_string(altitude) + " ft";
}

enum class GroupProblem { None, Form, Signless, CalmWithSpeed, Direction };

// One group into `level`, without a message: the table's rows read hundreds of them.
GroupProblem ParseGroup(std::string_view g, int altitude, AloftLevel& level) {
  const size_t n = g.size();
  const bool signless = n == 6;
  const bool withSign = n == 7 && (g[4] == '+' || g[4] == '-');
  if (!(n == 4 || signless || withSign)) return GroupProblem::Form;
  for (size_t i = 0; i < n; ++i)
    if (!(withSign && i == 4) && !IsDigit(g[i])) return GroupProblem::Form;
  if (signless && altitude <= kSignlessAbove) return GroupProblem::Signless;
  const int dd = (g[0] - '0') * 10 + (g[1] - '0');
  const int ff = (g[2] - '0') * 10 + (g[3] - '0');
  level.altitude = altitude;
  level.wind = {};
  if (dd == kLightAndVariable) {
    if (ff != 0) return GroupProblem::CalmWithSpeed;
  } else if (dd >= 1 && dd <= 36) {
    level.wind = {dd * 10, ff};
  } else if (dd >= kFastFrom && dd <= kFastTo) {
    level.wind = {(dd - kFastOffset) * 10, ff + kFastKnots};
  } else {
    return GroupProblem::Direction;
  }
  level.temperature.reset();
  if (n > 4) {
    const int t = (g[n - 2] - '0') * 10 + (g[n - 1] - '0');
    level.temperature = signless || g[4] == '-' ? -t : t;
  }
  return GroupProblem::None;
}

// The same group as ParseGroup reads it, on a row's good path: without a jump that hangs on
// the group's digits, which a table's hundreds of groups would mispredict. False for a group
// ParseGroup finds a problem in.
bool DecodeGroup(std::string_view g, int altitude, AloftLevel& level) {
  const size_t n = g.size();
  if (n != 4 && n != 6 && n != 7) return false;
  const auto digit = [g](size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(g[i])) - unsigned{'0'};
  };
  const unsigned d0 = digit(0), d1 = digit(1), s0 = digit(2), s1 = digit(3);
  bool ok = (d0 < 10) & (d1 < 10) & (s0 < 10) & (s1 < 10);
  unsigned t = 0;
  bool below = false;  // zero
  if (n > 4) {
    const unsigned t0 = digit(n - 2), t1 = digit(n - 1);
    ok &= (t0 < 10) & (t1 < 10);
    t = t0 * 10 + t1;
    if (n == 6) {
      ok &= altitude > kSignlessAbove;
      below = true;
    } else {
      const char sign = g[4];
      ok &= (sign == '+') | (sign == '-');
      below = sign == '-';
    }
  }
  const int dd = static_cast<int>(d0 * 10 + d1);
  const int ff = static_cast<int>(s0 * 10 + s1);
  const bool calm = dd == kLightAndVariable;
  const bool fast = dd >= kFastFrom && dd <= kFastTo;
  ok &= (calm & (ff == 0)) | ((dd >= 1) & (dd <= 36)) | fast;
  if (!ok) return false;
  level.altitude = altitude;
  level.wind = calm   ? Wind{}
               : fast ? Wind{(dd - kFastOffset) * 10, ff + kFastKnots}
                      : Wind{dd * 10, ff};
  if (n > 4) {
    level.temperature = below ? -static_cast<int>(t) : static_cast<int>(t);
  } else {
    level.temperature.reset();
  }
  return true;
}

// A row of the table into `station` (empty), or false and what is wrong with it.
bool RowOf(std::string_view line, const Headings& headings, std::vector<Word>& words,
           AloftStation& station, std::string& error) {
  size_t bad = 0;
  if (!WordsOf(line, words, bad)) {
    error = "a character that is not plain text at column " + std::to_string(bad + 1);
    return false;
  }
  const Word& identWord = words.front();
  if (identWord.begin != 0) {
    error = "no station identifier at the start of the line";
    return false;
  }
  station.levels.reserve(headings.levels.size());
  for (const char c : identWord.text) {
    const bool alnum = IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum || station.ident.size() == kIdentMaxLength) {
      error = "\"" + std::string(identWord.text) +
              "\" is not a station identifier of one to four letters and digits";
      return false;
    }
    station.ident.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  size_t level = 0;              // the first level a group may still stand under
  size_t after = identWord.end;  // the column a group must start past
  for (size_t i = 1; i < words.size(); ++i) {
    const Word& w = words[i];
    while (level < headings.ends.size() && w.end > headings.ends[level]) {
      after = std::max(after, headings.ends[level]);
      ++level;
    }
    if (level == headings.ends.size()) {
      error = "\"" + std::string(w.text) + "\" stands right of the last level's column";
      return false;
    }
    const int altitude = headings.levels[level];
    if (w.begin < after) {
      error = "\"" + std::string(w.text) + "\" runs across the columns of two levels";
      return false;
    }
    AloftLevel& group = station.levels.emplace_back();
    if (!DecodeGroup(w.text, altitude, group)) {
      std::string why;
      ReadAloftGroup(w.text, altitude, why);
      error = "the " + LevelName(altitude) + " group \"" + std::string(w.text) + "\": " + why;
      return false;
    }
    // The next group stands under a later level only.
    after = headings.ends[level];
    ++level;
  }
  if (station.levels.empty()) {
    error = station.ident + " has no forecast at any level";
    return false;
  }
  return true;
}

}  // namespace

std::optional<AloftLevel> ReadAloftGroup(std::string_view group, int altitude, std::string& error) {
  AloftLevel level;
  switch (ParseGroup(group, altitude, level)) {
    case GroupProblem::None:
      return level;
    case GroupProblem::Form:
      error = "not of the form DDff, DDff+TT, DDff-TT or DDffTT";
      break;
    case GroupProblem::Signless:
      error = "a temperature without its sign, which only levels above " +
              LevelName(kSignlessAbove) + " leave out";
      break;
    case GroupProblem::CalmWithSpeed:
      error =
          "direction 99 (light and variable) with a speed of " + std::string(group.substr(2, 2));
      break;
    case GroupProblem::Direction:
      error = "direction " + std::string(group.substr(0, 2)) + " is not 01 to 36, 51 to 86 or 99";
      break;
  }
  return std::nullopt;
}

WindsAloftBulletin ReadWindsAloft(std::string_view text) {
  WindsAloftBulletin bulletin;
  std::optional<Headings> headings;
  bool rowsBegun = false;
  IdentSet idents;
  std::vector<Word> words;
  std::string buffer;
  int64_t number = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Expanded(line, buffer);
    std::string error;

    if (!headings) {
      std::string_view rest;
      const std::string_view first = FirstWord(line, rest);
      if (first == "FT" && StartsWith(line, "FT")) {
        size_t bad = 0;
        if (WordsOf(line, words, bad)) {
          headings = HeadingsOf(words, error);
        } else {
          error = "the FT line holds a character that is not plain text";
        }
        if (headings) {
          bulletin.tableLine = number;
          bulletin.levels = headings->levels;
          // Room for a row a line to come, within reason: what a table grows by is moved.
          const auto lines = static_cast<size_t>(
              std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n'));
          bulletin.stations.reserve(std::min(lines + 1, kRowsReserved));
        } else {
          bulletin.problems.push_back({number, error});
        }
        continue;
      }
      const std::string_view trimmed = Trimmed(line);
      if (StartsWith(trimmed, "DATA BASED ON")) {
        if (!ReadBasedOn(trimmed.substr(13), bulletin))
          bulletin.problems.push_back({number, "expected DATA BASED ON ddhhmmZ"});
      } else if (first == "VALID") {
        if (!ReadValid(rest, bulletin))
          bulletin.problems.push_back({number, "expected VALID ddhhmmZ FOR USE hhmm-hhmmZ"});
      }
      continue;
    }

    if (IsBlank(line)) {
      if (rowsBegun) break;
      continue;
    }
    rowsBegun = true;
    if (FirstWordIs(line, "$$") || (StartsWith(line, "FT") && FirstWordIs(line, "FT"))) break;
    // Read in place: a national table's rows are not moved about as it grows.
    AloftStation& station = bulletin.stations.emplace_back();
    if (!RowOf(line, *headings, words, station, error)) {
      bulletin.stations.pop_back();
      bulletin.problems.push_back({number, error});
      continue;
    }
    if (!idents.Insert(station.ident)) {
      bulletin.problems.push_back({number, station.ident + " a second time in the table"});
      bulletin.stations.pop_back();
      continue;
    }
  }
  return bulletin;
}

}  // namespace skyplot
