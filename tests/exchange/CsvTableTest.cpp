#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CsvTable.h"

namespace skyplot {
namespace {

// What a read delivered, as text: "HEADER a|b", "3: x|y" per row, "!4: ..." per problem.
std::vector<std::string> Read(std::string_view bytes, bool* headerFound = nullptr) {
  std::vector<std::string> seen;
  const auto join = [](CsvFields fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + std::string(fields[i]);
    return text;
  };
  CsvCallbacks callbacks;
  callbacks.header = [&](CsvFields f) { seen.push_back("HEADER " + join(f)); };
  callbacks.row = [&](CsvFields f, int64_t line) {
    seen.push_back(std::to_string(line) + ": " + join(f));
  };
  // The message is dropped, so the cases fix the line of a problem and leave its wording free.
  callbacks.problem = [&](int64_t line, const std::string&) {
    seen.push_back("!" + std::to_string(line));
  };
  const bool found = ReadCsv(bytes, callbacks);
  if (headerFound) *headerFound = found;
  return seen;
}

TEST(CsvTableTest, RowsComeWithTheLineTheyBeginOn) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> seen;
  } cases[] = {
      {"plain and quoted",
       "\"a\",\"b\"\n1,\"x, y\"\n2,\"say \"\"hi\"\"\"\n",
       {"HEADER a|b", "2: 1|x, y", "3: 2|say \"hi\""}},
      {"no newline at the end", "a,b\n1,2", {"HEADER a|b", "2: 1|2"}},
      {"CR LF and blank lines", "a,b\r\n\r\n1,2\r\n\n3,4\r\n", {"HEADER a|b", "3: 1|2", "5: 3|4"}},
      // Lines ended by a bare CR, as some spreadsheets save them, count as lines; a bad
      // one costs that line alone, and CR LF stays one line end among them.
      {"bare CR", "a,b\r1,2\r\r3,4\r\n5,6\r", {"HEADER a|b", "2: 1|2", "4: 3|4", "5: 5|6"}},
      {"bare CR after a damaged line",
       "a,b\r1,\"oops\r2,3\r4\r5,6",
       {"HEADER a|b", "!2", "3: 2|3", "!4", "5: 5|6"}},
      {"byte-order mark", "\xEF\xBB\xBF\"a\",b\n1,2\n", {"HEADER a|b", "2: 1|2"}},
      {"empty fields", "a,b,c\n,,\n", {"HEADER a|b|c", "2: ||"}},
      {"a quoted line break",
       "a,b\n1,\"two\nlines\"\n3,4\n",
       {"HEADER a|b", "2: 1|two\nlines", "4: 3|4"}},
      // The quote opened on line 2 would swallow line 3: line 2 alone is lost.
      {"unbalanced quote",
       "a,b\n1,\"oops\n2,\"fine\"\n3,4\n",
       {"HEADER a|b", "!2", "3: 2|fine", "4: 3|4"}},
      {"stray quote inside a field", "a,b\n1,x\"y\n2,3\n", {"HEADER a|b", "!2", "3: 2|3"}},
      {"text after a closing quote", "a,b\n1,\"x\"y\n2,3\n", {"HEADER a|b", "!2", "3: 2|3"}},
      {"quote open at the end", "a,b\n1,2\n3,\"never closed\n", {"HEADER a|b", "2: 1|2", "!3"}},
      {"quote open at the end, lines after it",
       "a,b\n1,\"open\n2,3\n4,5\n",
       {"HEADER a|b", "!2", "3: 2|3", "4: 4|5"}},
      {"too few and too many fields",
       "a,b\n1\n2,3\n4,5,6\n7,8\n",
       {"HEADER a|b", "!2", "3: 2|3", "!4", "5: 7|8"}},
      // Closed by a quote further down, the field took a line that is read again after it.
      {"a row that closes two lines on",
       "a,b,c\n1,\"x\n2,y\",z,w\n3,4,5\n",
       {"HEADER a|b|c", "!2", "!3", "4: 3|4|5"}},
      {"binary bytes",
       std::string("a,b\n\x01\xFF,\0\n", 9),
       {"HEADER a|b", std::string("2: \x01\xFF|\0", 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.bytes), c.seen);
  }
}

TEST(CsvTableTest, NoHeaderMeansNothingIsRead) {
  for (const char* bytes : {"", "\n\n", "\"a,b\n1,2\n", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bytes);
    bool found = true;
    const auto seen = Read(bytes, &found);
    EXPECT_FALSE(found);
    for (const std::string& s : seen) EXPECT_EQ(s.rfind("HEADER", 0), std::string::npos) << s;
  }
}

TEST(CsvTableTest, ColumnsAreFoundByName) {
  const std::string_view header[] = {"id", "name", "ident"};
  const std::string_view wanted[] = {"ident", "id", "missing", "Name"};
  // Results follow the order of the wanted names. A name not found gives -1, and case counts, so
  // Name does not match name.
  EXPECT_EQ(FindColumns(header, wanted), (std::vector<int>{2, 0, -1, -1}));
}

}  // namespace
}  // namespace skyplot
