#include "exchange/CsvTable.h"

#include <csv.h>

namespace skyplot {
namespace {

// libcsv's state of a parser that is between rows (ROW_NOT_BEGUN in its source).
constexpr int kRowNotBegun = 0;
// Strict: a quote inside an unquoted field, or text after a closing quote, is an error, and
// so is a quoted field still open at the end of the file.
constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;
// How often a reader hears how far reading has come: often enough for a bar a person
// watches, rarely enough to cost nothing.
constexpr size_t kProgressStep = size_t{256} << 10;

class Reader {
 public:
  Reader(std::string_view bytes, const CsvCallbacks& callbacks)
      : bytes_(bytes), callbacks_(callbacks) {
    csv_init(&parser_, kOptions);
  }
  ~Reader() { csv_free(&parser_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool Run() {
    size_t pos = 0;
    if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    int64_t line = 1;
    size_t nextProgress = kProgressStep;
    for (;;) {
      while (pos < bytes_.size()) {
        if (pos >= nextProgress && callbacks_.progress) {
          callbacks_.progress(pos, bytes_.size());
          nextProgress = pos + kProgressStep;
        }
        const size_t end = LineEnd(pos);
        if (parser_.pstate == kRowNotBegun) {
          rowStart_ = pos;
          rowLine_ = line;
        }
        currentLine_ = line;
        const size_t length = end - pos;
        const size_t taken = csv_parse(&parser_, bytes_.data() + pos, length, OnField, OnRow, this);
        if (taken != length && !restart_)
          Report("a quote that is not closed, or one inside a field");
        if (taken != length || restart_) {
          if (!haveHeader_) return false;  // no names for the columns: nothing to read
          // Read again from the line after the one the bad row began on.
          Reset();
          pos = LineEnd(rowStart_);
          line = rowLine_ + 1;
          continue;
        }
        pos = end;
        ++line;
      }
      const int finished = csv_fini(&parser_, OnField, OnRow, this);
      if (finished == 0 && !restart_) break;
      if (!restart_) Report("a quote that is not closed by the end of the file");
      if (!haveHeader_) return false;
      Reset();
      pos = LineEnd(rowStart_);
      line = rowLine_ + 1;
    }
    if (haveHeader_ && callbacks_.progress) callbacks_.progress(bytes_.size(), bytes_.size());
    return haveHeader_;
  }

 private:
  // Just past the line end after `pos`: LF, CR LF, or a bare CR as some spreadsheets save it
  // (libcsv ends a row at each alike).
  size_t LineEnd(size_t pos) const {
    const size_t end = bytes_.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) return bytes_.size();
    return bytes_.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  }

  // A fresh parser, never from inside one of its callbacks.
  void Reset() {
    csv_free(&parser_);
    csv_init(&parser_, kOptions);
    arena_.clear();
    ends_.clear();
    restart_ = false;
  }

  void Report(const std::string& what) const {
    if (callbacks_.problem) callbacks_.problem(rowLine_, what);
  }

  static void OnField(void* field, size_t length, void* data) {
    auto* self = static_cast<Reader*>(data);
    if (length > 0) self->arena_.append(static_cast<const char*>(field), length);
    self->ends_.push_back(self->arena_.size());
  }

  static void OnRow(int, void* data) { static_cast<Reader*>(data)->FinishRow(); }

  void FinishRow() {
    if (restart_) {  // what follows a swallowing row in the same chunk is read again
      arena_.clear();
      ends_.clear();
      return;
    }
    views_.clear();
    size_t begin = 0;
    for (size_t end : ends_) {
      views_.emplace_back(arena_.data() + begin, end - begin);
      begin = end;
    }
    if (!haveHeader_) {
      haveHeader_ = true;
      columns_ = views_.size();
      if (callbacks_.header) callbacks_.header(views_);
    } else if (views_.size() != columns_) {
      // A row that ran over several lines swallowed them: read them again on their own.
      Report(std::to_string(views_.size()) + " fields where the header has " +
             std::to_string(columns_));
      restart_ = currentLine_ != rowLine_;
    } else if (callbacks_.row) {
      callbacks_.row(views_, rowLine_);
    }
    arena_.clear();
    ends_.clear();
  }

  std::string_view bytes_;
  const CsvCallbacks& callbacks_;
  csv_parser parser_{};
  std::string arena_;
  std::vector<size_t> ends_;
  std::vector<std::string_view> views_;
  size_t rowStart_ = 0;
  int64_t rowLine_ = 1;
  int64_t currentLine_ = 1;
  size_t columns_ = 0;
  bool haveHeader_ = false;
  bool restart_ = false;
};

}  // namespace

bool ReadCsv(std::string_view bytes, const CsvCallbacks& callbacks) {
  Reader reader(bytes, callbacks);
  return reader.Run();
}

std::vector<int> FindColumns(CsvFields header, std::span<const std::string_view> names) {
  std::vector<int> columns(names.size(), -1);
  for (size_t n = 0; n < names.size(); ++n)
    for (size_t c = 0; c < header.size(); ++c)
      if (header[c] == names[n]) {
        columns[n] = static_cast<int>(c);
        break;
      }
  return columns;
}

}  // namespace skyplot
