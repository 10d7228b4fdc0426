// DETAILS.DB beside the journal or write-ahead log another SQLite program's session left
// when it was killed: the file reads as it stands (the journal is not replayed into it), and
// the import that replaces it removes those files, so that no later session of that program
// plays old pages into the new file. The journals are made with the SQLite library itself,
// copied while its transaction is open, as a kill leaves them.
#include "commands/ImportCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ExitStatus.h"
#include "commands/InfoCommand.h"
#include "stores/FacilityDatabase.h"
#include "stores/Installation.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing::details_journal {
namespace {

namespace fs = std::filesystem;

struct Printed {
  int status;
  std::string out, err;
};

// The committed excerpt imported into a fresh installation, in a folder of the temporary
// one named `name` where one is given.
struct ImportedInstallation {
  TempDir temp;
  fs::path dir;
  fs::path details;
  explicit ImportedInstallation(const std::string& name = "")
      : dir(name.empty() ? temp.path() : temp / name), details(DetailsPath(dir)) {
    fs::create_directories(dir);
    Settings settings;
    settings.maxRecords = 500;
    SaveSettingsFile(dir, settings);
    const Printed first = Import();
    EXPECT_EQ(first.status, kExitDone) << first.err;
  }
  Printed Import(bool rebuild = false) const {
    ImportRequest request;
    request.installation = dir;
    request.folder = fs::path(SKYPLOT_SOURCE_DIR) / "data" / "ourairports";
    request.rebuildDetails = rebuild;
    std::ostringstream out, err;
    const int status = RunImport(request, out, err);
    return {status, out.str(), err.str()};
  }
  Printed Info(const std::string& ident) const {
    InfoRequest request;
    request.installation = dir;
    request.idents = {ident};
    std::ostringstream out, err;
    const int status = RunInfo(request, out, err);
    return {status, out.str(), err.str()};
  }
};

// An SQLite connection of the test's own, as the pilot's sqlite3 shell would hold one.
struct Connection {
  sqlite3* db = nullptr;
  explicit Connection(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  }
  ~Connection() { sqlite3_close(db); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  void Exec(const std::string& sql) const {
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
  }
  // The first column of the first row, as text; "" for none or an error.
  std::string Value(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      value = std::string("error: ") + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return value;
  }
};

fs::path Beside(const fs::path& db, const char* suffix) {
  return fs::path(db) += suffix;
}

// A hot rollback journal beside `details`, of a transaction that deleted every facility:
// made on a copy, so that the database itself stays intact, and copied while the
// transaction is open (a one-page cache spills the change, so the journal is synced whole).
void LeaveHotJournal(const fs::path& details) {
  const fs::path copy = fs::path(details) += ".copy";
  fs::copy_file(details, copy);
  {
    Connection pilot(copy);
    pilot.Exec("PRAGMA cache_size = 1; BEGIN; DELETE FROM facility; DELETE FROM code;");
    ASSERT_TRUE(fs::exists(Beside(copy, "-journal")));
    fs::copy_file(Beside(copy, "-journal"), Beside(details, "-journal"));
    pilot.Exec("ROLLBACK");
  }
  fs::remove(copy);
  ASSERT_GT(fs::file_size(Beside(details, "-journal")), 512U);
}

// What a sqlite3 session opening the file read-write sees: its integrity and the name of
// Boeing Field.
struct Seen {
  std::string integrity, name;
};
Seen SeenBySqlite(const fs::path& details) {
  Connection reader(details);
  return {reader.Value("PRAGMA integrity_check"),
          reader.Value("SELECT name FROM facility WHERE source_ident = 'KBFI'")};
}

TEST(DetailsJournalTest, AHotJournalBesideTheDatabaseIsNeitherReadNorLeftForTheNewFile) {
  ImportedInstallation at;
  const std::string bytes = ReadBytes(at.details);
  LeaveHotJournal(at.details);

  // Read as it stands: Boeing Field by its ICAO code, from the database's code table.
  const Printed info = at.Info("KBFI");
  EXPECT_EQ(info.status, kExitDone) << info.err;
  EXPECT_NE(info.out.find("BOEING"), std::string::npos) << info.out;
  EXPECT_EQ(info.err, "");
  EXPECT_EQ(ReadBytes(at.details), bytes) << "a reader writes nothing into the file";
  EXPECT_TRUE(fs::exists(Beside(at.details, "-journal"))) << "a reader leaves it be";

  // The import (made anew as well as kept) removes it as it replaces the file and says so;
  // a read-write session afterwards finds the new file whole, its rows all there.
  for (const bool rebuild : {false, true}) {
    if (rebuild) LeaveHotJournal(at.details);
    const Printed import = at.Import(rebuild);
    ASSERT_EQ(import.status, kExitDone) << import.err;
    EXPECT_NE(import.out.find("; DETAILS.DB-journal left beside it by another program removed\n"),
              std::string::npos)
        << import.out;
    EXPECT_FALSE(fs::exists(Beside(at.details, "-journal")));
    const Seen seen = SeenBySqlite(at.details);
    EXPECT_EQ(seen.integrity, "ok") << "rebuilt " << rebuild;
    EXPECT_EQ(seen.name.substr(0, 12), "Boeing Field") << "rebuilt " << rebuild;
  }
  // With nothing beside it, the summary says nothing of journals.
  const Printed again = at.Import();
  EXPECT_EQ(again.out.find("another program"), std::string::npos) << again.out;
}

TEST(DetailsJournalTest, AFolderNameOfAnyCharactersOpensTheFileItNames) {
  // "?" and "#" would end the path of the file name SQLite is given, "%41" would be read
  // as "A": each names another file (or none) unless written out.
  for (const std::string name : {"a?b", "c#d", "e%41f", "g h"}) {
    const ImportedInstallation at(name);
    const Printed info = at.Info("KBFI");
    EXPECT_EQ(info.status, kExitDone) << name << ": " << info.err;
    EXPECT_EQ(info.err, "") << name;
    EXPECT_NE(info.out.find("Boeing Field"), std::string::npos) << name << ": " << info.out;
  }
}

TEST(DetailsJournalTest, ACommittedWriteAheadLogIsRemovedWithTheOldFile) {
  ImportedInstallation at;
  // The pilot's session turns the file to a write-ahead log and commits an edit into it; the
  // three files are taken as they are at that moment, as a kill leaves them (closing would
  // fold the log into the file).
  std::vector<std::pair<fs::path, std::string>> left;
  {
    Connection pilot(at.details);
    ASSERT_EQ(pilot.Value("PRAGMA journal_mode = WAL"), "wal");
    pilot.Exec("UPDATE facility SET name = 'PILOT EDIT' WHERE kind = 'airport'");
    for (const char* suffix : {"", "-wal", "-shm"})
      left.emplace_back(Beside(at.details, suffix), ReadBytes(Beside(at.details, suffix)));
  }
  for (const auto& [path, bytes] : left) WriteBytes(path, bytes);
  ASSERT_GT(fs::file_size(Beside(at.details, "-wal")), 0U);

  const Printed import = at.Import();
  ASSERT_EQ(import.status, kExitDone) << import.err;
  EXPECT_NE(import.out.find("records' details written; DETAILS.DB-wal, DETAILS.DB-shm left "
                            "beside it by another program removed\n"),
            std::string::npos)
      << import.out;
  EXPECT_FALSE(fs::exists(Beside(at.details, "-wal")));
  EXPECT_FALSE(fs::exists(Beside(at.details, "-shm")));
  const Seen seen = SeenBySqlite(at.details);
  EXPECT_EQ(seen.integrity, "ok");
  EXPECT_EQ(seen.name.substr(0, 12), "Boeing Field") << "the new rows, not the log's";
  const Printed info = at.Info("KBFI");
  EXPECT_EQ(info.status, kExitDone) << info.err;
}

}  // namespace
}  // namespace skyplot::testing::details_journal

#endif  // SKYPLOT_EXCHANGE
