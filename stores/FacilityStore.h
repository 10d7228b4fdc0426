// A facility store: one kind's record file (SKYPLOT.DAT or AIRPORT.DAT) in a data folder,
// with the two key tables and the two index files that find its records by name and by
// identifier. Records travel as FacilityRecord values; storing a record puts it, its keys and
// its index entries in place in one step. Failures are thrown as SkyError for the caller's
// trap; nothing here draws or asks.
//
// The index files (INDEX1.IDX, INDEX2.IDX for waypoints, INDEX1A.IDX, INDEX2A.IDX for
// airports) are memory-image files of exactly 7 + 2 x maxRecords bytes, the key of record r
// at byte 7 + 2 x (r - 1). The key tables are not the store's own: the program keeps one pair
// for whichever kind it loaded last, and a command keeps its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "files/RecordFile.h"
#include "stores/FacilityLayout.h"

namespace skyplot {

class StagedFile;

// One record of a kind: its bytes laid out by the kind's fields.
class FacilityRecord {
 public:
  // A blank record of the kind: every byte a space, as a deleted record is stored.
  explicit FacilityRecord(FacilityKind kind = FacilityKind::Waypoint);
  // The record of `bytes`, cut to the kind's length or filled with zero bytes (an unwritten
  // record reads as zero bytes).
  static FacilityRecord FromBytes(FacilityKind kind, std::string_view bytes);

  FacilityKind Kind() const { return kind_; }
  const std::string& Bytes() const { return bytes_; }
  // Field `field` (WaypointRecord::Field or AirportRecord::Field) as stored, filling spaces
  // included; empty for a field the kind does not have.
  std::string_view Field(int field) const;
  // `text` into field `field`, padded with spaces or cut to its width.
  void SetField(int field, std::string_view text);

  // A free record: its name begins with four spaces (deleted, or never named).
  bool IsFree() const;
  int16_t NameKey() const;
  int16_t IdentKey() const;

  friend bool operator==(const FacilityRecord&, const FacilityRecord&) = default;

 private:
  FacilityKind kind_;
  std::string bytes_;
};

enum class KeyTable { Name, Ident };

// The index file of a kind and table: "INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX".
const char* IndexFileName(FacilityKind kind, KeyTable table);

// How an index file of `length` bytes fits a record limit of `maxRecords`: empty, shorter or
// longer than its header and 2 x maxRecords bytes of slots (maxRecords never below 0), or
// exactly that long.
enum class IndexFit { Empty, Short, Exact, Long };
IndexFit IndexFitOf(int64_t length, int maxRecords);

// The two key tables, slots 0..maxRecords, created all 0; slot r holds record r's key. The
// files hold slots 1..maxRecords whatever size the tables are.
struct KeyTables {
  explicit KeyTables(int maxRecords = 0);
  int maxRecords = 0;          // the limit the files are sized for (never below 0 there)
  std::vector<int16_t> name;   // NameIndex
  std::vector<int16_t> ident;  // IdentIndex
  std::vector<int16_t>& operator[](KeyTable table) {
    return table == KeyTable::Name ? name : ident;
  }
  const std::vector<int16_t>& operator[](KeyTable table) const {
    return table == KeyTable::Name ? name : ident;
  }
  // The highest slot both tables have (0 when they have none beyond slot 0).
  int LastSlot() const;
  bool HasSlot(int r) const { return r >= 1 && r <= LastSlot(); }
  // The slots the index files hold: maxRecords, never below 0.
  int FileSlots() const;
};

// A record found by a search step: `found` when `record` is a match; otherwise `record` is
// the last record read on the way (a record with the key whose text did not match), or 0
// when none was read. `value` is record `record` as read.
struct SearchStep {
  bool found = false;
  int16_t record = 0;
  FacilityRecord value;
};

// The three writes of storing or deleting a record, in the order they are made.
enum class StoreStep { Record, NameEntry, IdentEntry };

// A store asked to go past its record limit or its key tables: nothing has been written.
struct RecordLimitError : SkyError {
  RecordLimitError(FacilityKind kind, int needed, int limit);
  FacilityKind kind;
  int needed;  // the records the file would hold
  int limit;   // the records the index tables have slots for
};

class FacilityStore {
 public:
  // How far a count or a rebuild has come: bytes looked at of the total, or records keyed.
  using CountProgress = std::function<void(int64_t done, int64_t total)>;
  using RecordProgress = std::function<void(int16_t record)>;
  // Told of a write of Store or Delete that failed; the store goes on as the step allows.
  using StepFailure = std::function<void(StoreStep step, const SkyError& error)>;

  FacilityStore();
  FacilityStore(FacilityStore&&) noexcept;
  FacilityStore& operator=(FacilityStore&&) noexcept;
  ~FacilityStore();

  // Closes what is open and opens the kind's record file in `folder` (created empty when
  // missing; opened for reading only when writing it is refused), and counts its records:
  // whole records up to the last one whose first byte is not 0. `keys` are the tables the
  // store searches and fills; they outlive the store's use of them. A failure closes the
  // store and is thrown.
  void Open(FacilityKind kind, const std::filesystem::path& folder, KeyTables& keys,
            const CountProgress& progress = {});
  void Close();
  // Closes what is open and makes the store the kind's in `folder` with `keys`, the record
  // file left closed: the index files can be loaded and saved, no record read.
  void Select(FacilityKind kind, const std::filesystem::path& folder, KeyTables& keys);
  bool IsOpen() const;
  bool ReadOnly() const { return readOnly_; }
  FacilityKind Kind() const { return kind_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // The records counted at the opening, raised by every record stored or allocated past it.
  int16_t RecordCount() const { return count_; }
  KeyTables& Keys() { return *keys_; }
  const KeyTables& Keys() const { return *keys_; }
  std::filesystem::path RecordPath() const;
  std::filesystem::path IndexPath(KeyTable table) const;

  // Record r (r >= 1); past the end of the file it reads as zero bytes.
  FacilityRecord Read(int16_t r) const;
  // Records 1..RecordCount in one read.
  std::vector<FacilityRecord> ReadAll() const;
  // `record` as record r (r >= 1) of the file only; one past the last appends, and
  // RecordCount grows to r when r lies beyond it. A write that fails leaves the file on its
  // whole records, and a new last record (one Allocate counted) is counted no more.
  void Write(int16_t r, const FacilityRecord& record);

  // Record r with its keys in both tables and its entries in both index files. Until both
  // entries are written, a note beside the record file (PendingKeysPath) names r, so that a
  // session cut short between the writes leaves the next start what to key. Each write is
  // synced before the next (the note, the record, the name word, the identifier word, then
  // the note removed), so that a power cut loses at most this record. A record
  // beyond the key tables is refused (RecordLimitError) before anything is written; an index
  // entry that fails after the record is written leaves its keys in the tables, for the
  // next SaveKeys to carry to the files. Without `failed` the first failing write is thrown;
  // with it each failing write is handed to it and the store goes on: a record that was not
  // written takes no keys, and a failed name entry does not keep the identifier entry from
  // being written. True when the record was written.
  bool Store(int16_t r, const FacilityRecord& record, const StepFailure& failed = {});
  // Record r blanked, its keys the blank key in both tables and both index files; refused
  // beyond the key tables and reported as Store is.
  bool Delete(int16_t r, const StepFailure& failed = {});
  // The number for a new record: 1 in an empty file; else the lowest record 1..RecordCount
  // whose name key is the blank key and that `reserved` does not hold (the numbers saved
  // routings fly); else RecordCount + 1, which raises RecordCount. Nothing for a number above
  // maxRecords of the key tables, and nothing is counted then.
  std::optional<int16_t> Allocate(const std::set<int16_t>& reserved = {});

  // Keys in memory only: both slots of record r from `record`, or the blank key. A slot
  // outside the tables throws SubscriptOutOfRange.
  void SetKeys(int16_t r, const FacilityRecord& record);
  void SetBlankKeys(int16_t r);
  // The lowest record r with first <= r <= RecordCount whose slot in `table` holds `key`.
  int16_t Scan(KeyTable table, int16_t key, int16_t first) const;

  // One index file into its table from slot 1: as many slots as the file counts and holds,
  // never past the file slots or the table; the other slots keep their values. A file too
  // short for its header or without the marker throws BadFileMode.
  void LoadKeys(KeyTable table);
  // The bytes of one index file for the table as it stands: the header counting
  // 2 x maxRecords bytes, then slots 1..maxRecords (0 for slots the table lacks).
  std::string KeyFileBytes(KeyTable table) const;
  // One index file written and synced beside its target, for CommitTogether.
  void StageKeys(KeyTable table, StagedFile& staged) const;
  // Both index files replaced together from the tables, or neither.
  void SaveKeys();
  // Slot r of `table` into its existing index file at 7 + 2 x (r - 1), nothing else written.
  void WriteKeyEntry(KeyTable table, int16_t r);
  // Slots 1..RecordCount, at most the tables' last slot, recomputed from the record file in
  // one read; `progress` hears each record keyed. Returns the last record keyed (0 when
  // none) and its value, the files not written.
  SearchStep RebuildKeys(const RecordProgress& progress = {});
  // The records a session cut short stored without their index entries, as its note names
  // them: each one still in the file and the tables keyed from the file, its two entries
  // written, and the note removed. The key tables must hold the index files' slots (both
  // loaded). Returns the records keyed; none when there is no note.
  int KeyPendingRecords();
  // The same records keyed in the tables only, the files and the note left as they are: for
  // an installation that may not be written, whose note no start can clear. Returns the
  // records keyed.
  int KeyNotedRecords();
  // ".SKYPLOT.DAT.keys" or ".AIRPORT.DAT.keys" beside the record file.
  std::filesystem::path PendingKeysPath() const;

  // Search steps from record `first` on, in ascending record number: the next record whose
  // identifier (or name) has the key of `typed` and contains `typed` where it is stored,
  // case and spacing as stored. A key alone is only a lookup aid.
  SearchStep FindByIdent(std::string_view typed, int16_t first = 1) const;
  SearchStep FindByName(std::string_view typed, int16_t first = 1) const;
  // Every match of FindByIdent from record 1 on.
  std::vector<SearchStep> AllByIdent(std::string_view typed) const;
  // Record r when 1 <= r <= RecordCount.
  std::optional<FacilityRecord> FindByNumber(int16_t r) const;

 private:
  SearchStep Find(KeyTable table, std::string_view typed, int16_t first) const;
  void CheckSlot(int16_t r) const;
  void CheckWritable() const;
  bool Put(int16_t r, const FacilityRecord& record, bool blank, const StepFailure& failed);
  void NotePendingKeys(int16_t r) const;
  // The records the note names that lie within the count and the tables; nothing without a
  // note.
  std::optional<std::set<int16_t>> NotedRecords() const;
  void ClearPendingKeys() const;

  FacilityKind kind_ = FacilityKind::Waypoint;
  std::filesystem::path folder_;
  KeyTables* keys_ = nullptr;
  RecordFile file_;
  bool readOnly_ = false;
  int16_t count_ = 0;
  bool pendingKept_ = false;  // a store of this session left its note: keep it for the start
};

// Many records added at the end of one store's file.
struct AppendBatch {
  FacilityStore* store;
  std::span<const FacilityRecord> records;
};

// Appends every batch's records after its store's RecordCount, in order (a batch of kinds
// other than its store's is refused), and replaces every record file and both index files
// of each store whole and all together: a kill leaves the old files or the new ones, never a
// mix. The keys are rebuilt from the records: slots 1..the new count, 0 above. A batch that
// would pass its limit (RecordLimitError) or a read-only store (PermissionDenied) refuses
// the whole before anything is written. Afterwards each store is open on its new file.
void AppendWhole(std::span<const AppendBatch> batches);

// A store's file made anew from `records`, record 1 first.
struct ReplaceBatch {
  FacilityStore* store;
  std::span<const FacilityRecord> records;
};

// Replaces every batch's record file with its records and both its index files with keys
// rebuilt from them, together with the staged files `alongside` (of the same folder), all
// renamed in one set under one journal: a kill leaves the old files or the new ones, never
// a mix. Refused before anything is written as AppendWhole is (the limit counts the batch's
// records). Afterwards each store is open on its new file.
void ReplaceWhole(std::span<const ReplaceBatch> batches, std::span<StagedFile* const> alongside);

}  // namespace skyplot
