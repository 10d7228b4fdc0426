// Argument vectors of any words (the input split at its NUL bytes): the parser never runs a
// command here, it only reads the words. It never throws or crashes; it either names a
// command to run or ends with help or the version on standard output (every line within 80
// columns) or one line on standard error that says what was wrong.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"skyplot"};
  for (size_t from = 0; from <= input.size() && words.size() < 40;) {
    const size_t nul = std::min(input.find('\0', from), input.size());
    words.emplace_back(input.substr(from, nul - from));
    from = nul + 1;
  }
  if (input.empty()) words.pop_back();
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  const ParsedCommandLine parsed =
      ParseCommandLine(static_cast<int>(words.size()), argv.data(), out, err);
  const std::string printed = out.str();
  const std::string said = err.str();
  if (parsed.command) {
    if (!printed.empty() || !said.empty()) fuzz::Finding("a command to run, and text printed");
    return 0;
  }
  if (parsed.status == kExitUsage) {
    if (!printed.empty()) fuzz::Finding("a usage error printed on standard output");
    if (said.empty() || said.back() != '\n' || std::count(said.begin(), said.end(), '\n') != 1 ||
        !said.starts_with("skyplot") || said.find("--help' for more") == std::string::npos)
      fuzz::Finding("a usage error that is not one line with the help to read: " + said);
    return 0;
  }
  if (parsed.status != kExitDone) fuzz::Finding("status " + std::to_string(parsed.status));
  if (printed.empty() || !said.empty()) fuzz::Finding("help or the version without its text");
  // The help's lines: a word longer than the column is the one thing that may pass it, and
  // the program's own texts have none.
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 80) fuzz::Finding("a help line wider than 80 columns: " + line);
  return 0;
}
