/*
 * Turns facility details into the bytes of one SQLite file and reads such a file back, whole, by
 * record or by code. Writing happens in an in-memory database: DetailsDatabaseBytes fills it
 * through InsertFacility and returns its serialized image, leaving the disk alone. Reading starts
 * with OpenDetails, whose handle the lookups take; they run a query and let the FromRow helpers
 * turn columns into structs. The schema, the positional inserts, the SELECT lists and those
 * helpers share one column order and must change together. SQLite failures are raised through
 * Fail, except that OpenDetails returns them as text.
 */
#include "stores/FacilityDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <utility>

#include "core/Error.h"

namespace skyplot {

namespace fs = std::filesystem;

// Holds the open SQLite connection but has no destructor: deleting it alone would leave the
// connection open, so it must be released through DetailsDatabaseCloser.
class DetailsDatabase {
 public:
  sqlite3* db = nullptr;
};

namespace {

// A record number is unique only within its kind, so the tables about a facility key on both. The
// inserts name no columns and rely on the order given here. A code may belong to several
// facilities, hence its key of all three columns; seq keeps the order of runways and frequencies.
// Nothing ties a part row to a facility row, so readers must cope with a part that has no owner.
constexpr const char* kSchema = R"sql(
CREATE TABLE facility(
  kind TEXT NOT NULL CHECK (kind IN ('airport', 'waypoint')),
  record INTEGER NOT NULL,
  source_id TEXT NOT NULL,
  ident TEXT NOT NULL,
  icao TEXT, iata TEXT, local_code TEXT, gps_code TEXT, source_ident TEXT,
  name TEXT, type TEXT, lat REAL, lon REAL, elevation_ft REAL,
  municipality TEXT, region TEXT, country TEXT,
  withdrawn INTEGER NOT NULL DEFAULT 0,
  record_bytes TEXT,
  PRIMARY KEY (kind, record)
) WITHOUT ROWID;
CREATE UNIQUE INDEX facility_by_source ON facility(kind, source_id);
CREATE TABLE code(code TEXT NOT NULL, kind TEXT NOT NULL, record INTEGER NOT NULL,
                  PRIMARY KEY (code, kind, record)) WITHOUT ROWID;
CREATE TABLE runway(kind TEXT NOT NULL, record INTEGER NOT NULL, seq INTEGER NOT NULL,
  le_ident TEXT, le_heading REAL, he_ident TEXT, he_heading REAL, length_ft REAL,
  width_ft REAL, surface TEXT, lighted INTEGER, closed INTEGER,
  PRIMARY KEY (kind, record, seq)) WITHOUT ROWID;
CREATE TABLE frequency(kind TEXT NOT NULL, record INTEGER NOT NULL, seq INTEGER NOT NULL,
  type TEXT, description TEXT, mhz REAL,
  PRIMARY KEY (kind, record, seq)) WITHOUT ROWID;
CREATE TABLE navaid(kind TEXT NOT NULL, record INTEGER NOT NULL, type TEXT,
  frequency_khz REAL, dme_channel TEXT, slaved_variation REAL, magnetic_variation REAL,
  power TEXT, associated_airport TEXT,
  PRIMARY KEY (kind, record)) WITHOUT ROWID;
CREATE TABLE source_file(seq INTEGER PRIMARY KEY, name TEXT, size INTEGER, sha256 TEXT,
                         newest TEXT);
CREATE TABLE import(imported_at TEXT, folder TEXT);
)sql";

// These words must stay the ones the CHECK on facility.kind accepts and KindOf reads back.
const char* KindText(FacilityKind kind) {
  return kind == FacilityKind::Airport ? "airport" : "waypoint";
}

// The reverse of KindText; a word it does not know gives none, and the caller decides what that
// means.
std::optional<FacilityKind> KindOf(std::string_view text) {
  if (text == "airport") return FacilityKind::Airport;
  if (text == "waypoint") return FacilityKind::Waypoint;
  return std::nullopt;
}

// Raises ASCII letters only, whatever the locale, and leaves other bytes alone. InsertFacility
// stores codes through it and FindByCode searches through it, so "kjfk" finds "KJFK"; changing it
// on one side would lose matches.
std::string Capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The connection is null when SQLite could not even allocate it, and then there is no message to
// ask it for.
[[noreturn]] void DbFail(sqlite3* db, const std::string& what) {
  Fail(ErrorCode::DeviceIOError, std::string(kDetailsFileName) + ": " + what + ": " +
                                     (db ? sqlite3_errmsg(db) : "no memory"));
}

// One prepared statement, finalized on every path.
class Statement {
 public:
  // When preparing fails, SQLite leaves the statement null, so nothing leaks although the
  // destructor does not run for a constructor that throws. The connection must outlive the
  // statement.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) DbFail(db, "cannot query");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_TRANSIENT makes SQLite copy the text at once. InsertFacility binds the temporary that
  // Capitals returns, which is gone before Run executes. An empty std::string is stored as empty
  // text, not as NULL.
  Statement& Bind(int n, std::string_view text) {
    Check(
        sqlite3_bind_text(stmt_, n, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // Without this overload a const char* would pick the bool one, because pointer to bool is a
  // built-in conversion and ranks above the one to string_view: the kind "airport" would be stored
  // as 1.
  Statement& Bind(int n, const char* text) { return Bind(n, std::string_view(text)); }
  Statement& Bind(int n, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, n, value));
    return *this;
  }
  // An int converts equally well to int64_t, bool and double, so without this overload the call
  // would be ambiguous.
  Statement& Bind(int n, int value) { return Bind(n, int64_t{value}); }
  Statement& Bind(int n, bool value) { return Bind(n, int64_t{value ? 1 : 0}); }
  Statement& Bind(int n, double value) {
    Check(sqlite3_bind_double(stmt_, n, value));
    return *this;
  }
  // No value is stored as NULL, which MaybeReal turns back into none; a measured 0 thus stays
  // distinct from an unknown one.
  Statement& Bind(int n, const std::optional<double>& value) {
    if (value) return Bind(n, *value);
    Check(sqlite3_bind_null(stmt_, n));
    return *this;
  }

  // True while there is a row.
  bool Step() {
    // Results other than a row or the end, such as a broken constraint or an unreadable page,
    // raise an error, so a loop over Step cannot mistake a failure for the end of the rows.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    DbFail(db_, "cannot be read or written");
  }
  // Runs an insert and makes the statement ready for the next one.
  void Run() {
    // A reset keeps the bound values, so they are cleared separately: a parameter left unbound for
    // the next row is then NULL instead of the previous row's value.
    Step();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  // NULL reads as empty text. The length is asked for after the text, since fetching the text may
  // convert the value and change its size; using it keeps text with a zero byte whole.
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  // The type is tested before the value is fetched, because sqlite3_column_double gives 0.0 for
  // NULL.
  std::optional<double> MaybeReal(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return Real(column);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) DbFail(db_, "cannot be written");
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one or more statements separated by semicolons and discards their rows. The message belongs
// to SQLite, so it is copied and freed before Fail, which does not return.
void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string what = message ? message : "failed";
    sqlite3_free(message);
    Fail(ErrorCode::DeviceIOError, std::string(kDetailsFileName) + ": " + what);
  }
}

// An in-memory database, closed on every path.
struct MemoryDb {
  sqlite3* db = nullptr;
  MemoryDb() {
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      DbFail(db, "cannot be made");
  }
  ~MemoryDb() { sqlite3_close(db); }
  MemoryDb(const MemoryDb&) = delete;
  MemoryDb& operator=(const MemoryDb&) = delete;
};

// Writes one facility and its parts with statements the caller prepared once and reuses for every
// facility. A second facility with the same kind and record, or the same kind and source id,
// breaks a key and raises an error from Run.
void InsertFacility(const FacilityDetails& f, Statement& facility, Statement& code,
                    Statement& runway, Statement& frequency, Statement& navaid) {
  const char* kind = KindText(f.kind);
  facility.Bind(1, kind)
      .Bind(2, int{f.record})
      .Bind(3, f.sourceId)
      .Bind(4, f.ident)
      .Bind(5, f.icao)
      .Bind(6, f.iata)
      .Bind(7, f.localCode)
      .Bind(8, f.gpsCode)
      .Bind(9, f.sourceIdent)
      .Bind(10, f.name)
      .Bind(11, f.type)
      .Bind(12, f.lat)
      .Bind(13, f.lon)
      .Bind(14, f.elevationFeet)
      .Bind(15, f.municipality)
      .Bind(16, f.region)
      .Bind(17, f.country)
      .Bind(18, f.withdrawn)
      .Bind(19, f.recordBytes);
  facility.Run();
  // Each code the facility goes by gets a row, so FindByCode needs one comparison instead of six.
  // Empty codes are skipped, or unrelated facilities would share the empty code. An ident and an
  // ICAO code both "KJFK" give the same row twice, which the caller's INSERT OR IGNORE reduces to
  // one.
  for (const std::string* each :
       {&f.ident, &f.icao, &f.iata, &f.localCode, &f.gpsCode, &f.sourceIdent}) {
    if (each->empty()) continue;
    code.Bind(1, Capitals(*each)).Bind(2, kind).Bind(3, int{f.record});
    code.Run();
  }
  // Counts from 1 in the order of the list, so three runways get 1, 2 and 3; reading sorts by it
  // to restore that order.
  int seq = 0;
  for (const RunwayDetails& r : f.runways) {
    runway.Bind(1, kind)
        .Bind(2, int{f.record})
        .Bind(3, ++seq)
        .Bind(4, r.lowIdent)
        .Bind(5, r.lowHeading)
        .Bind(6, r.highIdent)
        .Bind(7, r.highHeading)
        .Bind(8, r.lengthFeet)
        .Bind(9, r.widthFeet)
        .Bind(10, r.surface)
        .Bind(11, r.lighted)
        .Bind(12, r.closed);
    runway.Run();
  }
  // Frequencies are a table of their own, so their numbers start again at 1.
  seq = 0;
  for (const FrequencyDetails& q : f.frequencies) {
    frequency.Bind(1, kind)
        .Bind(2, int{f.record})
        .Bind(3, ++seq)
        .Bind(4, q.type)
        .Bind(5, q.description)
        .Bind(6, q.mhz);
    frequency.Run();
  }
  // No row is written for a facility without navaid data, and reading takes the missing row as
  // none.
  if (f.navaid) {
    const NavaidDetails& n = *f.navaid;
    navaid.Bind(1, kind)
        .Bind(2, int{f.record})
        .Bind(3, n.type)
        .Bind(4, n.frequencyKhz)
        .Bind(5, n.dmeChannel)
        .Bind(6, n.slavedVariation)
        .Bind(7, n.magneticVariation)
        .Bind(8, n.power)
        .Bind(9, n.associatedAirport);
    navaid.Run();
  }
}

// FacilityFromRow reads these by position, kind being column 0 and record_bytes column 18. A
// column inserted in the middle shifts every index after it.
constexpr const char* kFacilityColumns =
    "kind, record, source_id, ident, icao, iata, local_code, gps_code, source_ident, name, "
    "type, lat, lon, elevation_ft, municipality, region, country, withdrawn, record_bytes";

// The statement must stand on a row whose SELECT list is kFacilityColumns. Of the numbers only the
// elevation keeps NULL as none; a NULL latitude or longitude would read as 0.
FacilityDetails FacilityFromRow(const Statement& s) {
  FacilityDetails f;
  // The CHECK in the schema admits only the two words KindOf knows, so the fallback matters only
  // for a table made without it.
  f.kind = KindOf(s.Text(0)).value_or(FacilityKind::Airport);
  f.record = static_cast<int16_t>(s.Int(1));
  f.sourceId = s.Text(2);
  f.ident = s.Text(3);
  f.icao = s.Text(4);
  f.iata = s.Text(5);
  f.localCode = s.Text(6);
  f.gpsCode = s.Text(7);
  f.sourceIdent = s.Text(8);
  f.name = s.Text(9);
  f.type = s.Text(10);
  f.lat = s.Real(11);
  f.lon = s.Real(12);
  f.elevationFeet = s.MaybeReal(13);
  f.municipality = s.Text(14);
  f.region = s.Text(15);
  f.country = s.Text(16);
  f.withdrawn = s.Int(17) != 0;
  f.recordBytes = s.Text(18);
  return f;
}

// `first` is the column of le_ident: 0 in ReadParts, which selects the runway columns alone, and 2
// in ReadAllDetails, where kind and record come before them.
RunwayDetails RunwayFromRow(const Statement& s, int first) {
  RunwayDetails r;
  r.lowIdent = s.Text(first);
  r.lowHeading = s.MaybeReal(first + 1);
  r.highIdent = s.Text(first + 2);
  r.highHeading = s.MaybeReal(first + 3);
  r.lengthFeet = s.MaybeReal(first + 4);
  r.widthFeet = s.MaybeReal(first + 5);
  r.surface = s.Text(first + 6);
  r.lighted = s.Int(first + 7) != 0;
  r.closed = s.Int(first + 8) != 0;
  return r;
}

// Takes its starting column as RunwayFromRow does. The frequency and both variations keep NULL as
// none.
NavaidDetails NavaidFromRow(const Statement& s, int first) {
  NavaidDetails n;
  n.type = s.Text(first);
  n.frequencyKhz = s.MaybeReal(first + 1);
  n.dmeChannel = s.Text(first + 2);
  n.slavedVariation = s.MaybeReal(first + 3);
  n.magneticVariation = s.MaybeReal(first + 4);
  n.power = s.Text(first + 5);
  n.associatedAirport = s.Text(first + 6);
  return n;
}

// Finds the parts by f.kind and f.record, so those must be filled in first. Runways and
// frequencies are appended: calling it twice on one facility would double them.
void ReadParts(sqlite3* db, FacilityDetails& f) {
  const char* kind = KindText(f.kind);
  Statement runway(db,
                   "SELECT le_ident, le_heading, he_ident, he_heading, length_ft, width_ft, "
                   "surface, lighted, closed FROM runway WHERE kind = ?1 AND record = ?2 "
                   "ORDER BY seq");
  runway.Bind(1, kind).Bind(2, int{f.record});
  while (runway.Step()) f.runways.push_back(RunwayFromRow(runway, 0));
  Statement frequency(db,
                      "SELECT type, description, mhz FROM frequency WHERE kind = ?1 AND "
                      "record = ?2 ORDER BY seq");
  frequency.Bind(1, kind).Bind(2, int{f.record});
  while (frequency.Step())
    f.frequencies.push_back({frequency.Text(0), frequency.Text(1), frequency.Real(2)});
  Statement navaid(db,
                   "SELECT type, frequency_khz, dme_channel, slaved_variation, "
                   "magnetic_variation, power, associated_airport FROM navaid WHERE kind = ?1 "
                   "AND record = ?2");
  navaid.Bind(1, kind).Bind(2, int{f.record});
  // The key (kind, record) allows one navaid row at most, so a single step is enough.
  if (navaid.Step()) f.navaid = NavaidFromRow(navaid, 0);
}

// SQLite keeps 0 in application_id and user_version until they are set, so an ordinary database of
// another program commonly reads as 0 here.
int PragmaInt(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

}  // namespace

// The connection is closed before the object holding its pointer goes. Statements on it must be
// finalized by then, because sqlite3_close refuses to close while one remains. A null connection,
// as after a failed open, is harmless to close.
void DetailsDatabaseCloser::operator()(DetailsDatabase* db) const noexcept {
  if (db == nullptr) return;
  sqlite3_close(db->db);
  delete db;
}

fs::path DetailsPath(const fs::path& dataFolder) {
  return dataFolder / kDetailsFileName;
}

// The result is a complete database file image, ready to be written to disk by the caller.
// MemoryDb is declared before the statements, so if an insert throws they are finalized first and
// the connection can then close.
std::string DetailsDatabaseBytes(const DetailsContent& content) {
  MemoryDb memory;
  sqlite3* db = memory.db;
  Exec(db, kSchema);
  Exec(db, ("PRAGMA user_version = " + std::to_string(kDetailsSchema) +
            "; PRAGMA application_id = " + std::to_string(kDetailsApplicationId) + ";")
               .c_str());
  // One transaction around all rows spares SQLite a commit for each insert.
  Exec(db, "BEGIN");
  {
    Statement facility(db,
                       "INSERT INTO facility VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                       "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
    // OR IGNORE is for a facility that carries the same code in several fields; the other inserts
    // leave it out so that a duplicate is an error.
    Statement code(db, "INSERT OR IGNORE INTO code VALUES (?1, ?2, ?3)");
    Statement runway(db,
                     "INSERT INTO runway VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                     "?12)");
    Statement frequency(db, "INSERT INTO frequency VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Statement navaid(db, "INSERT INTO navaid VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const FacilityDetails& f : content.facilities)
      InsertFacility(f, facility, code, runway, frequency, navaid);
    // The numbering keeps the source files in the order given, which ReadProvenance restores.
    Statement file(db, "INSERT INTO source_file VALUES (?1, ?2, ?3, ?4, ?5)");
    int seq = 0;
    for (const SourceFileDetails& s : content.provenance.files) {
      file.Bind(1, ++seq).Bind(2, s.name).Bind(3, s.size).Bind(4, s.sha256).Bind(5, s.newest);
      file.Run();
    }
    Statement import(db, "INSERT INTO import VALUES (?1, ?2)");
    import.Bind(1, content.provenance.importedAt).Bind(2, content.provenance.folder);
    import.Run();
  }
  // The block above has ended, so every statement is finalized before the commit.
  Exec(db, "COMMIT");
  // VACUUM cannot run inside a transaction, so it follows the commit. It rebuilds the database
  // compactly before the image is taken.
  Exec(db, "VACUUM");
  sqlite3_int64 size = 0;
  // With flags of 0 SQLite returns a copy in memory it allocated, which has to be given back with
  // sqlite3_free; null means it could not be made.
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  if (bytes == nullptr) DbFail(db, "cannot be made");
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  return out;
}

namespace {

// The database file and, where it is a link, the file the link names.
std::vector<fs::path> DatabaseNames(const fs::path& details) {
  // SQLite may put its side files next to the file a link leads to, so both names are searched. If
  // DETAILS.DB links to /data/sky.db, the list holds DETAILS.DB and /data/sky.db. When the link
  // cannot be resolved, only the given name is returned.
  std::vector<fs::path> names{details};
  std::error_code ec;
  if (fs::is_symlink(details, ec)) {
    const fs::path target = fs::weakly_canonical(details, ec);
    if (!ec && target != details) names.push_back(target);
  }
  return names;
}

// SQLite's names for its rollback journal, write-ahead log and shared-memory index, added to the
// whole file name, as in "DETAILS.DB-wal".
constexpr const char* kForeignSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

// Only reports; RemoveForeignJournals goes through the same names and deletes.
std::vector<std::string> ForeignJournalsBeside(const fs::path& details) {
  std::vector<std::string> found;
  for (const fs::path& name : DatabaseNames(details))
    for (const char* suffix : kForeignSuffixes) {
      // += appends to the file name itself, where / would look for "-wal" inside a folder called
      // DETAILS.DB.
      const fs::path journal = fs::path(name) += suffix;
      std::error_code ec;
      // symlink_status looks at the entry itself, so a link leading nowhere still counts. An entry
      // whose status cannot be read is left out.
      if (fs::symlink_status(journal, ec).type() != fs::file_type::not_found && !ec)
        found.push_back(journal.filename().string());
    }
  return found;
}

// Stops with an error at the first file that cannot be removed; those removed before it stay
// removed. On success it returns the names it deleted, empty when there were none.
std::vector<std::string> RemoveForeignJournals(const fs::path& details) {
  std::vector<std::string> removed;
  for (const fs::path& name : DatabaseNames(details))
    for (const char* suffix : kForeignSuffixes) {
      const fs::path journal = fs::path(name) += suffix;
      std::error_code ec;
      // remove returns false both for a file that is not there and for a failure; only the error
      // code tells them apart, and a missing file is simply passed over.
      if (!fs::remove(journal, ec)) {
        if (ec)
          Fail(ErrorCode::PathFileAccessError,
               journal.string() + ", left by another program, cannot be removed (" + ec.message() +
                   ")");
        continue;
      }
      removed.push_back(journal.filename().string());
    }
  return removed;
}

namespace {

// "file:///folder/DETAILS.DB?immutable=1", every byte of the path but letters, digits, "/"
// and "-._~" written as %XX, so that no "?", "#" or "%" in a folder name changes what is
// opened.
std::string ImmutableUri(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // Without a working folder the path is used as given, and the URI then starts with "file:"
  // alone.
  if (ec) absolute = path;
  // "file:" alone before a relative path (no working folder to make it absolute), or its
  // first folder would be read as a host.
  std::string uri = absolute.is_absolute() ? "file://" : "file:";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : absolute.native()) {
    // Taken as unsigned, since a byte above 0x7F may be negative as a char and would give a wrong
    // index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    // strchr also finds the terminating zero of its string, so a zero byte is ruled out first and
    // goes on to be escaped.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || (c != '\0' && std::strchr("/-._~", c) != nullptr)) {
      uri += c;
    } else {
      // The high four bits give the first digit and the low four the second: a space, 0x20,
      // becomes "%20" and "#", 0x23, becomes "%23".
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

// Gives one of three outcomes: missing is set, error says why the file cannot be used, or db holds
// a connection that passed every check. A missing file is kept apart from an error so that the
// caller can treat it differently.
OpenedDetails OpenDetails(const fs::path& path) {
  OpenedDetails opened;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    opened.missing = true;
    return opened;
  }
  const std::string name = path.filename().string();
  if (!fs::is_regular_file(status)) {
    opened.error = name + ": not a file";
    return opened;
  }
  sqlite3* raw = nullptr;
  // Never written in place: an import replaces the whole file. Opened as unchanging, so that a
  // journal or write-ahead log another program's session left beside it is neither replayed
  // into it nor taken for a sign of damage, and nothing (not even a lock) is written.
  const int rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  // Taken into the handle before rc is looked at, because SQLite usually returns a connection even
  // when opening fails and it must still be closed. It also stays alive while the error text is
  // read from it.
  DetailsHandle handle(new DetailsDatabase{raw});
  if (rc != SQLITE_OK) {
    opened.error = name + ": cannot be opened (" + (raw ? sqlite3_errmsg(raw) : "no memory") + ")";
    return opened;
  }
  // Opening does not yet read the database, so a file of garbage is first noticed by these
  // queries; that is why they stand inside the try.
  try {
    const int application = PragmaInt(raw, "PRAGMA application_id");
    const int version = PragmaInt(raw, "PRAGMA user_version");
    // Checked before the layout, since user_version means nothing in a file of another program.
    if (application != kDetailsApplicationId) {
      opened.error = name + ": not a facility database of this program";
      return opened;
    }
    // A higher number has its own message, because the file is then not damaged but needs a newer
    // program.
    if (version > kDetailsSchema) {
      opened.error = name + ": written by a newer version of the program (layout " +
                     std::to_string(version) + ", this one reads " +
                     std::to_string(kDetailsSchema) + ")";
      return opened;
    }
    // What remains here is a lower number; no older layout is converted.
    if (version != kDetailsSchema) {
      opened.error = name + ": a facility database of an unknown layout " + std::to_string(version);
      return opened;
    }
    // The tables are all there: a query of each fails now rather than in the middle of a use.
    Exec(raw,
         "SELECT 1 FROM facility LIMIT 0; SELECT 1 FROM code LIMIT 0; SELECT 1 FROM runway "
         "LIMIT 0; SELECT 1 FROM frequency LIMIT 0; SELECT 1 FROM navaid LIMIT 0; SELECT 1 "
         "FROM source_file LIMIT 0; SELECT 1 FROM import LIMIT 0;");
  } catch (const SkyError&) {
    // "file is not a database" for garbage, "no such table" for another layout.
    opened.error = name + ": damaged or not a facility database (" + sqlite3_errmsg(raw) + ")";
    return opened;
  }
  // The connection is handed over only after all checks. On each earlier return the local handle
  // closes it.
  opened.db = std::move(handle);
  return opened;
}

// None means there is no such record; a failing query raises an error instead. Parts are read only
// after the facility row is found.
std::optional<FacilityDetails> LookUpDetails(const DetailsDatabase& db, FacilityKind kind,
                                             int16_t record) {
  Statement s(db.db, (std::string("SELECT ") + kFacilityColumns +
                      " FROM facility WHERE kind = ?1 AND record = ?2")
                         .c_str());
  s.Bind(1, KindText(kind)).Bind(2, int{record});
  if (!s.Step()) return std::nullopt;
  FacilityDetails f = FacilityFromRow(s);
  ReadParts(db.db, f);
  return f;
}

// Blanks and tabs around the code are dropped and letters may be in either case, but otherwise the
// whole code must match. A code of blanks alone gives an empty list without a query.
std::vector<CodeMatch> FindByCode(const DetailsDatabase& db, std::string_view code) {
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
  std::vector<CodeMatch> matches;
  if (code.empty()) return matches;
  // The comparison kind = 'waypoint' is 0 for an airport and 1 for a waypoint, so airports come
  // first, each kind in record order: waypoint 3 follows airport 120.
  Statement s(db.db,
              "SELECT kind, record FROM code WHERE code = ?1 ORDER BY kind = 'waypoint', record");
  s.Bind(1, Capitals(code));
  while (s.Step()) {
    const auto kind = KindOf(s.Text(0));
    if (kind) matches.push_back({*kind, static_cast<int16_t>(s.Int(1))});
  }
  return matches;
}

// With no row in import, the time and folder keep their initial values; the source files are read
// regardless.
Provenance ReadProvenance(const DetailsDatabase& db) {
  Provenance p;
  {
    Statement s(db.db, "SELECT imported_at, folder FROM import LIMIT 1");
    if (s.Step()) {
      p.importedAt = s.Text(0);
      p.folder = s.Text(1);
    }
  }
  Statement s(db.db, "SELECT name, size, sha256, newest FROM source_file ORDER BY seq");
  while (s.Step()) p.files.push_back({s.Text(0), s.Int(1), s.Text(2), s.Text(3)});
  return p;
}

// Reads each table once and joins the rows in memory, where calling LookUpDetails for every
// facility would cost several queries apiece.
DetailsContent ReadAllDetails(const DetailsDatabase& db) {
  DetailsContent content;
  content.provenance = ReadProvenance(db);
  Statement s(
      db.db,
      (std::string("SELECT ") + kFacilityColumns + " FROM facility ORDER BY kind, record").c_str());
  // Maps kind and record to a place in content.facilities. It holds an index and not a pointer,
  // since the vector may move its elements as it grows.
  std::map<std::pair<std::string, int64_t>, size_t> at;
  while (s.Step()) {
    // The size before the push is the index the new facility will get: 0 for the first, 1 for the
    // second.
    at[{s.Text(0), s.Int(1)}] = content.facilities.size();
    content.facilities.push_back(FacilityFromRow(s));
  }
  // Each part table in one pass, in the order of its key.
  const auto owner = [&](const Statement& row) -> FacilityDetails* {
    // A part whose facility has no row gives null and is skipped. The pointer into the vector is
    // good because no facility is added after this point.
    const auto found = at.find({row.Text(0), row.Int(1)});
    return found == at.end() ? nullptr : &content.facilities[found->second];
  };
  Statement runway(db.db,
                   "SELECT kind, record, le_ident, le_heading, he_ident, he_heading, length_ft, "
                   "width_ft, surface, lighted, closed FROM runway ORDER BY kind, record, seq");
  while (runway.Step())
    if (FacilityDetails* f = owner(runway)) f->runways.push_back(RunwayFromRow(runway, 2));
  Statement frequency(db.db,
                      "SELECT kind, record, type, description, mhz FROM frequency ORDER BY "
                      "kind, record, seq");
  while (frequency.Step())
    if (FacilityDetails* f = owner(frequency))
      f->frequencies.push_back({frequency.Text(2), frequency.Text(3), frequency.Real(4)});
  // Needs no order, as a facility has one navaid row at most and the map finds its owner.
  Statement navaid(db.db,
                   "SELECT kind, record, type, frequency_khz, dme_channel, slaved_variation, "
                   "magnetic_variation, power, associated_airport FROM navaid");
  while (navaid.Step())
    if (FacilityDetails* f = owner(navaid)) f->navaid = NavaidFromRow(navaid, 2);
  return content;
}

}  // namespace skyplot
