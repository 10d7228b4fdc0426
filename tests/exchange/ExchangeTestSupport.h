// Readers the exchange tests check the writers with, none of them ours: gpsbabel (the binary
// found on PATH) for GPX and NMEA, libcsv's parser for csv text; and records built field by
// field as the facility files store them.
#pragma once

#include <csv.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skyplot::testing {

inline std::string Padded(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// A 43-byte waypoint record: Name 16, State 2, Ident 4, Lat 7, Lon 8, Freq 6.
inline std::string WaypointRecordBytes(std::string_view name, std::string_view state,
                                       std::string_view ident, std::string_view lat,
                                       std::string_view lon, std::string_view freq) {
  return Padded(name, 16) + Padded(state, 2) + Padded(ident, 4) + Padded(lat, 7) + Padded(lon, 8) +
         Padded(freq, 6);
}

// A 67-byte airport record: the waypoint's first five fields, then Elevation 4, Runways 8,
// Unicom 6, Tower 6, Atis 6.
inline std::string AirportRecordBytes(std::string_view name, std::string_view state,
                                      std::string_view ident, std::string_view lat,
                                      std::string_view lon, std::string_view unicom = "",
                                      std::string_view tower = "") {
  return Padded(name, 16) + Padded(state, 2) + Padded(ident, 4) + Padded(lat, 7) + Padded(lon, 8) +
         Padded("", 4) + Padded("", 8) + Padded(unicom, 6) + Padded(tower, 6) + Padded("", 6);
}

// Tenths of a minute in a stored DD-MM.T or DDD-MM.T text, read digit by digit.
inline long TenthsOfText(std::string_view text) {
  const size_t degreeDigits = text.size() - 5;
  const long degrees = std::stol(std::string(text.substr(0, degreeDigits)));
  const long minutes = std::stol(std::string(text.substr(degreeDigits + 1, 2)));
  return degrees * 600 + minutes * 10 + (text.back() - '0');
}

// The rows of a csv text, each a list of fields, as libcsv's parser splits them.
inline std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  struct Rows {
    std::vector<std::vector<std::string>> rows{{}};
  } rows;
  csv_parser parser;
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_APPEND_NULL), 0);
  auto field = [](void* s, size_t, void* data) {
    static_cast<Rows*>(data)->rows.back().emplace_back(static_cast<const char*>(s));
  };
  auto row = [](int, void* data) { static_cast<Rows*>(data)->rows.emplace_back(); };
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), field, row, &rows), text.size())
      << csv_strerror(csv_error(&parser));
  EXPECT_EQ(csv_fini(&parser, field, row, &rows), 0);
  csv_free(&parser);
  rows.rows.pop_back();  // the row the last line end opened
  return rows.rows;
}

// The gpsbabel binary on PATH, empty when there is none.
inline std::filesystem::path FindGpsbabel() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(0, colon)) / "gpsbabel";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

// What `gpsbabel ARGS` writes to standard output; a test failure when gpsbabel is missing
// or fails. The arguments are the tests' own options and temporary paths.
inline std::string RunGpsbabel(const std::string& args) {
  const std::filesystem::path gpsbabel = FindGpsbabel();
  if (gpsbabel.empty()) {
    ADD_FAILURE() << "gpsbabel is not on PATH: these tests read the files back with it "
                     "(Debian package gpsbabel)";
    return "";
  }
  const std::string command = "'" + gpsbabel.string() + "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return "";
  }
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command << " failed:\n" << out;
  return out;
}

}  // namespace skyplot::testing
