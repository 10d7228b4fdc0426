/*
 * Keeps one kind of facility record in its fixed-length file, with two key tables in memory, by
 * name and by identifier, that mirror two index files. Record number r, table slot r and the r-th
 * index word belong together, counted from 1. Open or Select must come first, since they set the
 * tables the other methods use. A single change takes a number from Allocate and goes through Put,
 * which leaves a note on disk from which an interrupted change can be finished. Searches scan the
 * keys, then confirm against the record's text. Bulk changes build whole new files, rename them as
 * one set and reopen the stores.
 */
#include "stores/FacilityStore.h"

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <utility>

#include "files/FileIo.h"
#include "files/FileReplace.h"
#include "files/ImageFile.h"
#include "stores/FacilityKey.h"
#include "stores/FindInt16.h"

namespace skyplot {

namespace {

// 32767. Searches that go on from r + 1 stop here first, as the cast back to 16 bits would wrap to
// -32768. kBlankKey has the same value but is a key, not a record number.
constexpr int16_t kLastRecordNumber = std::numeric_limits<int16_t>::max();

// The Name and Ident fields lie at the same place in both layouts.
constexpr int kNameField = WaypointRecord::Name;
constexpr int kIdentField = WaypointRecord::Ident;

// A record too short to hold the whole field gives an empty view, not part of the field. The view
// points into `bytes` and lives no longer than that buffer.
std::string_view FieldOf(std::string_view bytes, const RecordField& f) {
  if (bytes.size() < static_cast<size_t>(f.offset + f.width)) return {};
  return bytes.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
}

// Uses the waypoint layout for both kinds, which holds only for the five leading fields that share
// their offsets.
int16_t KeyOfField(std::string_view bytes, int field) {
  return FacilityKey(FieldOf(bytes, WaypointRecord::kFields[static_cast<size_t>(field)]));
}

// Slots 1..fileSlots of a table as index data, little-endian; the slots the table lacks are
// 0 so that the file always has its full length.
std::string IndexFileBytes(const std::vector<int16_t>& table, int fileSlots) {
  std::string data(static_cast<size_t>(fileSlots) * 2, '\0');
  // The table's slot 0 has no word in the file. With 500 file slots and a table of 301 entries,
  // 300 words are filled and the last 200 stay zero.
  const int filled = std::min(fileSlots, static_cast<int>(table.size()) - 1);
  const int16_t* slot = table.data() + 1;
  char* out = data.data();
  for (int r = 1; r <= filled; ++r, out += 2) {
    // Splitting the unsigned pattern keeps negative keys intact: -2 is 0xFFFE and goes out as FE
    // FF.
    const auto bits = static_cast<uint16_t>(*slot++);
    out[0] = static_cast<char>(bits & 0xFF);
    out[1] = static_cast<char>(bits >> 8);
  }
  return ImageFileBytes(data);
}

}  // namespace

// FacilityRecord

FacilityRecord::FacilityRecord(FacilityKind kind)
    : kind_(kind), bytes_(static_cast<size_t>(RecordLength(kind)), ' ') {}

// The result has exactly the kind's length: longer input is cut, shorter input is filled with zero
// bytes. Zero bytes are not spaces, so a name of zeros has the key -32767 and the record does not
// count as free.
FacilityRecord FacilityRecord::FromBytes(FacilityKind kind, std::string_view bytes) {
  FacilityRecord record(kind);
  record.bytes_.assign(bytes.substr(0, record.bytes_.size()));
  record.bytes_.resize(static_cast<size_t>(RecordLength(kind)), '\0');
  return record;
}

// Field numbers belong to the record's kind: 5 is Freq in a waypoint but Elevation in an airport.
// A number outside the layout gives an empty view. The view points into this record's bytes, so a
// later SetField on the same field changes what it shows.
std::string_view FacilityRecord::Field(int field) const {
  const std::span<const RecordField> fields = RecordFields(kind_);
  if (field < 0 || field >= static_cast<int>(fields.size())) return {};
  return FieldOf(bytes_, fields[static_cast<size_t>(field)]);
}

// A field number outside the layout is ignored. The padded text must be exactly the field's width,
// or the replacement would shift every later field and change the record's length.
void FacilityRecord::SetField(int field, std::string_view text) {
  const std::span<const RecordField> fields = RecordFields(kind_);
  if (field < 0 || field >= static_cast<int>(fields.size())) return;
  const RecordField& f = fields[static_cast<size_t>(field)];
  bytes_.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width),
                 PadField(text, static_cast<size_t>(f.width)));
}

// Only the first four characters of the name decide: four spaces make the record free whatever
// follows. No other text can give this key, because computed keys end at 32336.
bool FacilityRecord::IsFree() const {
  return NameKey() == kBlankKey;
}

int16_t FacilityRecord::NameKey() const {
  return KeyOfField(bytes_, kNameField);
}

// A blank identifier gives kBlankKey too, but that does not make the record free; only the name
// key tells that.
int16_t FacilityRecord::IdentKey() const {
  return KeyOfField(bytes_, kIdentField);
}

// Key tables

const char* IndexFileName(FacilityKind kind, KeyTable table) {
  const bool airport = kind == FacilityKind::Airport;
  if (table == KeyTable::Name) return airport ? "INDEX1A.IDX" : "INDEX1.IDX";
  return airport ? "INDEX2A.IDX" : "INDEX2.IDX";
}

// Compares the length with the header plus two bytes a slot: for 500 records, kImageHeaderBytes +
// 1000 is exact. Zero length is tested first, as it would otherwise count as Short, which is also
// the answer for a file shorter than its header.
IndexFit IndexFitOf(int64_t length, int maxRecords) {
  if (length == 0) return IndexFit::Empty;
  const int64_t slotBytes = 2 * static_cast<int64_t>(std::max(0, maxRecords));
  if (length - kImageHeaderBytes < slotBytes) return IndexFit::Short;
  if (length - kImageHeaderBytes > slotBytes) return IndexFit::Long;
  return IndexFit::Exact;
}

// One slot more than the limit, so that a record number indexes the tables directly. New slots
// hold 0, and a negative limit leaves slot 0 alone.
KeyTables::KeyTables(int limit)
    : maxRecords(limit),
      name(static_cast<size_t>(std::max(limit, 0)) + 1),
      ident(static_cast<size_t>(std::max(limit, 0)) + 1) {}

// The smaller table decides, so that a slot up to this number exists in both.
int KeyTables::LastSlot() const {
  return std::max(0, static_cast<int>(std::min(name.size(), ident.size())) - 1);
}

// The index file's size follows the limit, not the number of records or the size of the tables.
int KeyTables::FileSlots() const {
  return std::max(0, maxRecords);
}

RecordLimitError::RecordLimitError(FacilityKind k, int n, int l)
    : SkyError(ErrorCode::SubscriptOutOfRange,
               std::string(FacilityFileName(k)) + ": " + std::to_string(n) +
                   " records, beyond the limit of " + std::to_string(l)),
      kind(k),
      needed(n),
      limit(l) {}

// FacilityStore

FacilityStore::FacilityStore() = default;
FacilityStore::FacilityStore(FacilityStore&&) noexcept = default;
FacilityStore& FacilityStore::operator=(FacilityStore&&) noexcept = default;
FacilityStore::~FacilityStore() = default;

// The store keeps a pointer to `keys`, so the tables must outlive its use of them. Opening only
// counts the records: the keys come from LoadKeys or RebuildKeys. On any failure the store is
// closed again before the error goes on.
void FacilityStore::Open(FacilityKind kind, const std::filesystem::path& folder, KeyTables& keys,
                         const CountProgress& progress) {
  Close();
  kind_ = kind;
  folder_ = folder;
  keys_ = &keys;
  const std::filesystem::path path = RecordPath();
  try {
    int64_t n = 0;
    try {
      // A file that may not be written opens for reading: the records can still be
      // searched, listed and planned with.
      file_.Open(path, RecordLength(kind));
      readOnly_ = file_.IsReadOnly();
    } catch (const SkyError& e) {
      // A file that is missing where nothing may be made holds no records.
      std::error_code ec;
      // An existing file that cannot be opened is still an error, since taking it for an empty one
      // would hide its records. With a missing file, readOnly_ alone marks the store as open and
      // the count stays 0.
      const bool refused =
          e.code == ErrorCode::PermissionDenied || e.code == ErrorCode::FileNotFound;
      if (!refused || std::filesystem::exists(path, ec)) throw;
      readOnly_ = true;
    }
    if (file_.IsOpen()) n = file_.LastWrittenRecord(progress);
    // Record numbers are 16-bit: a file with more records cannot be addressed.
    if (n > kLastRecordNumber)
      Fail(ErrorCode::Overflow, "more records than a record number can reach");
    count_ = static_cast<int16_t>(n);
  } catch (...) {
    Close();
    throw;
  }
}

// The kind, folder and key tables stay set, so the paths still work and the same tables can be
// passed to Open again.
void FacilityStore::Close() {
  file_.Close();
  readOnly_ = false;
  count_ = 0;
}

// Sets the store up without opening the record file. Paths, LoadKeys and SaveKeys work in this
// state; Read refuses, and Scan finds nothing because the count is 0.
void FacilityStore::Select(FacilityKind kind, const std::filesystem::path& folder,
                           KeyTables& keys) {
  Close();
  kind_ = kind;
  folder_ = folder;
  keys_ = &keys;
}

// readOnly_ without an open file is the state Open leaves for a missing file that could not be
// made.
bool FacilityStore::IsOpen() const {
  return file_.IsOpen() || readOnly_;
}

std::filesystem::path FacilityStore::RecordPath() const {
  return folder_ / FacilityFileName(kind_);
}

std::filesystem::path FacilityStore::IndexPath(KeyTable table) const {
  return folder_ / IndexFileName(kind_, table);
}

FacilityRecord FacilityStore::Read(int16_t r) const {
  if (file_.IsOpen()) return FacilityRecord::FromBytes(kind_, file_.Read(r));
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  // A missing file that may not be made: every record reads as zero bytes.
  if (r < 1) Fail(ErrorCode::BadRecordNumber, "bad record number " + std::to_string(r));
  return FacilityRecord::FromBytes(kind_,
                                   std::string(static_cast<size_t>(RecordLength(kind_)), '\0'));
}

std::vector<FacilityRecord> FacilityStore::ReadAll() const {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  const auto length = static_cast<size_t>(RecordLength(kind_));
  std::string bytes(length * static_cast<size_t>(count_), '\0');
  // With no records nothing is read, which also covers the store whose missing file was never
  // opened.
  if (count_ > 0) {
    file_.ReadRange(1, count_, std::span<char>(bytes.data(), bytes.size()));
  }
  std::vector<FacilityRecord> records;
  records.reserve(static_cast<size_t>(count_));
  for (size_t i = 0; i < static_cast<size_t>(count_); ++i)
    records.push_back(
        FacilityRecord::FromBytes(kind_, std::string_view(bytes).substr(i * length, length)));
  return records;
}

// A closed store is refused before a read-only one, so the caller can tell the two apart by the
// error code.
void FacilityStore::CheckWritable() const {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  if (readOnly_) Fail(ErrorCode::PermissionDenied, RecordPath().string() + ": may only be read");
}

void FacilityStore::Write(int16_t r, const FacilityRecord& record) {
  CheckWritable();
  if (record.Kind() != kind_)
    Fail(ErrorCode::IllegalFunctionCall,
         std::string("a record of another kind for ") + FacilityFileName(kind_));
  try {
    file_.Write(r, record.Bytes());
  } catch (const SkyError&) {
    // A new record that did not reach the file (a full disk cut it back) is not counted:
    // the number Allocate took for it is the next one's again.
    if (r == count_) {
      // If the file cannot be measured either, the record before r is taken as the last. For
      // example, Allocate raised the count from 120 to 121 and the write of 121 failed: the count
      // goes back to 120. A failed rewrite of a record below the count leaves the count alone.
      int64_t whole = r - 1;
      try {
        whole = file_.LastWrittenRecord();
      } catch (const SkyError&) {
      }
      if (whole < r) count_ = static_cast<int16_t>(std::max<int64_t>(whole, 0));
    }
    throw;
  }
  if (r > count_) count_ = r;
}

void FacilityStore::CheckSlot(int16_t r) const {
  if (!keys_->HasSlot(r))
    Fail(ErrorCode::SubscriptOutOfRange,
         "index slot " + std::to_string(r) + " outside 1.." + std::to_string(keys_->LastSlot()));
}

bool FacilityStore::Store(int16_t r, const FacilityRecord& record, const StepFailure& failed) {
  return Put(r, record, false, failed);
}

// The record is overwritten with spaces, not taken out, so later records keep their numbers. Its
// name key becomes kBlankKey, by which Allocate finds the number again.
bool FacilityStore::Delete(int16_t r, const StepFailure& failed) {
  return Put(r, FacilityRecord(kind_), true, failed);
}

bool FacilityStore::Put(int16_t r, const FacilityRecord& record, bool blank,
                        const StepFailure& failed) {
  // Nothing is written for a record that could not take its keys.
  if (!keys_->HasSlot(r)) throw RecordLimitError(kind_, r, keys_->LastSlot());
  // Without a `failed` callback the first error leaves Put as an exception. With one, the error is
  // handed over and the step gives false, so the later steps can still run.
  auto step = [&](StoreStep which, auto&& write) {
    if (!failed) {
      write();
      return true;
    }
    try {
      write();
      return true;
    } catch (const SkyError& error) {
      failed(which, error);
      return false;
    }
  };
  // Each write reaches the disk before the next begins, so that a power cut loses at most
  // the record being stored: the note first (the disk may keep the record at any moment
  // after it is written, and a record kept without its keys must be named), then the
  // record, its two index words, and last the note's removal.
  NotePendingKeys(r);
  // The keys have not been touched yet, in memory or on disk, so after a reported failure the note
  // can go. An error thrown for want of a callback skips this and leaves the note in place.
  if (!step(StoreStep::Record, [&] { Write(r, record); })) {
    ClearPendingKeys();
    return false;
  }
  // The record is in the file; a disk that will not keep it is reported, and the note stays
  // for the next start.
  const bool kept = step(StoreStep::Record, [&] { file_.Sync(); });
  // The tables must change before WriteKeyEntry, which copies its word from them. They change even
  // after a failed sync, because the file already reads back as the new record.
  if (blank)
    SetBlankKeys(r);
  else
    SetKeys(r, record);
  const bool named = step(StoreStep::NameEntry, [&] { WriteKeyEntry(KeyTable::Name, r); });
  const bool identified = step(StoreStep::IdentEntry, [&] { WriteKeyEntry(KeyTable::Ident, r); });
  if (kept && named && identified)
    ClearPendingKeys();
  else
    pendingKept_ = true;
  // True means the record was written; trouble with the sync or the index words was reported
  // through `failed` and keeps the note.
  return true;
}

// One note for each kind, beside the record file: ".AIRPORT.DAT.keys", for example.
std::filesystem::path FacilityStore::PendingKeysPath() const {
  return folder_ / (std::string(".") + FacilityFileName(kind_) + ".keys");
}

void FacilityStore::NotePendingKeys(int16_t r) const {
  // A note that cannot be written or kept (a full disk) is no reason to refuse the record:
  // the writes that follow report what the disk refuses.
  const std::filesystem::path path = PendingKeysPath();
  // O_EXCL tells a new note from one already there; only a new one needs its folder synced below.
  // The second open takes an existing note without cutting it short.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const bool made = fd >= 0;
  if (!made) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  try {
    // Written at the end, so numbers still waiting are kept: "12" followed by record 40 becomes
    // the two lines "12" and "40".
    fileio::WriteAllAt(fd, fileio::LengthOf(fd, path), std::to_string(r) + "\n", path);
    fileio::SyncOrFail(fd, path);
    // A note made now is kept only with its folder's entry.
    if (made) fileio::SyncFolderOf(path);
  } catch (const SkyError&) {
  }
  fileio::CloseQuietly(fd);
}

void FacilityStore::ClearPendingKeys() const {
  // Once a change has left its note behind, later successful changes must not remove it: the file
  // still names the record whose keys may not have reached the disk.
  if (pendingKept_) return;
  fileio::RemoveFile(PendingKeysPath());
}

// No value means there is no note; an empty set means a note without a usable number. Repeated
// numbers count once. The store must be open, as the record count decides which numbers are kept.
std::optional<std::set<int16_t>> FacilityStore::NotedRecords() const {
  std::ifstream note(PendingKeysPath(), std::ios::binary);
  if (!note) return std::nullopt;
  std::set<int16_t> records;
  // Numbers only; anything else in the note ends it.
  for (long r = 0; note >> r;) {
    // The range is checked on the wide number before the cast, so that 65537 is dropped and not
    // taken for record 1. A number past the count belongs to a record that did not reach the file.
    if (r >= 1 && r <= count_ && keys_->HasSlot(static_cast<int16_t>(r)))
      records.insert(static_cast<int16_t>(r));
  }
  return records;
}

// Repairs the tables and the index files from the records themselves. The note goes only after
// every word is written, so an error midway leaves it, and running this again gives the same keys.
int FacilityStore::KeyPendingRecords() {
  const std::optional<std::set<int16_t>> records = NotedRecords();
  if (!records) return 0;
  for (int16_t r : *records) {
    SetKeys(r, Read(r));
    WriteKeyEntry(KeyTable::Name, r);
    WriteKeyEntry(KeyTable::Ident, r);
  }
  fileio::RemoveFile(PendingKeysPath());
  pendingKept_ = false;
  return static_cast<int>(records->size());
}

// Changes the tables in memory only; index files and note stay as they are. Call it after
// LoadKeys, which would otherwise put the old words back.
int FacilityStore::KeyNotedRecords() {
  const std::optional<std::set<int16_t>> records = NotedRecords();
  if (!records) return 0;
  for (int16_t r : *records) SetKeys(r, Read(r));
  return static_cast<int>(records->size());
}

// Takes the lowest free record that is not reserved, otherwise the number after the last. With 50
// records of which 7 and 20 are free, reserving 7 gives 20, and reserving both gives 51. No value
// means the number lies beyond the limit.
std::optional<int16_t> FacilityStore::Allocate(const std::set<int16_t>& reserved) {
  int32_t number = 1;
  if (count_ >= 1) {
    int16_t free = Scan(KeyTable::Name, kBlankKey, 1);
    while (free > 0 && reserved.contains(free))
      free = free < count_ ? Scan(KeyTable::Name, kBlankKey, static_cast<int16_t>(free + 1)) : 0;
    number = free > 0 ? free : count_ + 1;
  }
  if (number > keys_->maxRecords) return std::nullopt;
  const auto chosen = static_cast<int16_t>(number);
  // An appended number is counted before its record is written, so the next call moves on; Write
  // takes it back on failure. A reused free number is not marked, so a caller allocating several
  // before storing them must list those in `reserved`.
  if (chosen > count_) count_ = chosen;
  return chosen;
}

void FacilityStore::SetKeys(int16_t r, const FacilityRecord& record) {
  CheckSlot(r);
  keys_->name[static_cast<size_t>(r)] = record.NameKey();
  keys_->ident[static_cast<size_t>(r)] = record.IdentKey();
}

void FacilityStore::SetBlankKeys(int16_t r) {
  CheckSlot(r);
  keys_->name[static_cast<size_t>(r)] = kBlankKey;
  keys_->ident[static_cast<size_t>(r)] = kBlankKey;
}

// Gives the first record from `first` on with this key, or 0 for none. The range ends at the
// record count, so leftover keys in higher slots are not found.
int16_t FacilityStore::Scan(KeyTable table, int16_t key, int16_t first) const {
  const std::vector<int16_t>& slots = (*keys_)[table];
  const int from = std::max<int>(first, 1);
  const int to = std::min<int>(count_, static_cast<int>(slots.size()) - 1);
  if (from > to) return 0;
  const int found = FindInt16(slots.data(), from, key, to - from + 1);
  return found < 0 ? int16_t{0} : static_cast<int16_t>(found);
}

// A short index file fills only the slots it covers; the others keep what they held. An odd byte
// at the end is ignored.
void FacilityStore::LoadKeys(KeyTable table) {
  std::vector<int16_t>& slots = (*keys_)[table];
  const int room = std::min(keys_->FileSlots(), std::max(static_cast<int>(slots.size()) - 1, 0));
  const std::string data = ReadImageFile(IndexPath(table), static_cast<size_t>(room) * 2);
  const size_t whole = std::min(data.size() / 2, static_cast<size_t>(room));
  for (size_t i = 0; i < whole; ++i) {
    // Each byte is made unsigned first: a negative char would spread its sign over the other half
    // of the word. FE FF reads back as -2.
    const auto bits = static_cast<uint16_t>(static_cast<uint8_t>(data[2 * i]) |
                                            (static_cast<uint8_t>(data[2 * i + 1]) << 8));
    slots[i + 1] = static_cast<int16_t>(bits);
  }
}

std::string FacilityStore::KeyFileBytes(KeyTable table) const {
  return IndexFileBytes((*keys_)[table], keys_->FileSlots());
}

void FacilityStore::StageKeys(KeyTable table, StagedFile& staged) const {
  staged.Stage(IndexPath(table), KeyFileBytes(table));
}

// Both files are staged before either is committed, so a failure while staging leaves the old pair
// in place.
void FacilityStore::SaveKeys() {
  StagedFile name;
  StagedFile ident;
  StageKeys(KeyTable::Name, name);
  StageKeys(KeyTable::Ident, ident);
  CommitTogether(name, ident);
}

void FacilityStore::WriteKeyEntry(KeyTable table, int16_t r) {
  CheckSlot(r);
  // Record 1 has the word right after the header, record 10 the one 18 bytes further on. The rest
  // of the index file is left alone.
  WriteWordAt(IndexPath(table), kImageHeaderBytes + 2 * (int64_t{r} - 1),
              (*keys_)[table][static_cast<size_t>(r)]);
}

// Works the keys out again from the record file, in memory only; SaveKeys puts them on disk. The
// result holds the last record keyed, or `found` false when there was none.
SearchStep FacilityStore::RebuildKeys(const RecordProgress& progress) {
  // Records beyond the tables (a limit lowered by hand below the records in use) have no
  // slot to take their keys.
  const int last = std::min<int>(count_, keys_->LastSlot());
  SearchStep step;
  if (last < 1) return step;
  const auto length = static_cast<size_t>(RecordLength(kind_));
  // Read a block of records at a time into one buffer: the whole file at once cost a
  // zero-fill of megabytes before the read wrote over it, and left the keying out of cache.
  constexpr int kBlockRecords = 256;
  std::string block(length * static_cast<size_t>(std::min(last, kBlockRecords)), '\0');
  const RecordField& name = WaypointRecord::kFields[static_cast<size_t>(kNameField)];
  const RecordField& ident = WaypointRecord::kFields[static_cast<size_t>(kIdentField)];
  int16_t* nameKeys = keys_->name.data();
  int16_t* identKeys = keys_->ident.data();
  std::string_view record;
  // With 600 records the blocks are 1..256, 257..512 and 513..600, the last one holding 88.
  for (int first = 1; first <= last; first += kBlockRecords) {
    const int count = std::min(kBlockRecords, last - first + 1);
    const std::span<char> bytes(block.data(), length * static_cast<size_t>(count));
    file_.ReadRange(first, count, bytes);
    for (int i = 0; i < count; ++i) {
      record = std::string_view(bytes.data() + length * static_cast<size_t>(i), length);
      const auto r = static_cast<size_t>(first + i);
      nameKeys[r] = FacilityKey(FieldOf(record, name));
      identKeys[r] = FacilityKey(FieldOf(record, ident));
      if (progress) progress(static_cast<int16_t>(r));
    }
  }
  step.found = true;
  step.record = static_cast<int16_t>(last);
  // `record` still points at the last record in `block`; FromBytes copies it before the buffer
  // goes.
  step.value = FacilityRecord::FromBytes(kind_, record);
  return step;
}

// Only records whose key equals that of the typed text are looked at, so the first four letters or
// digits matter: "SEA" gives 13445 and "SEATTLE" 13448, so "SEA" does not find that name. When
// `found` is false, `record` and `value` may still hold the last candidate that was turned down.
SearchStep FacilityStore::Find(KeyTable table, std::string_view typed, int16_t first) const {
  const int16_t key = FacilityKey(typed);
  const int field = table == KeyTable::Name ? kNameField : kIdentField;
  SearchStep step;
  int16_t from = first;
  for (;;) {
    const int16_t r = Scan(table, key, from);
    if (r < 1) return step;
    step.record = r;
    step.value = Read(r);
    // Different texts can share a key: "SEAB" and "SEAC" both give 13446. The text must occur
    // somewhere in the field, with the same case.
    if (step.value.Field(field).find(typed) != std::string_view::npos) {
      step.found = true;
      return step;
    }
    // The highest record number has no successor to scan from.
    if (r == kLastRecordNumber) return step;
    from = static_cast<int16_t>(r + 1);
  }
}

SearchStep FacilityStore::FindByIdent(std::string_view typed, int16_t first) const {
  return Find(KeyTable::Ident, typed, first);
}

SearchStep FacilityStore::FindByName(std::string_view typed, int16_t first) const {
  return Find(KeyTable::Name, typed, first);
}

std::vector<SearchStep> FacilityStore::AllByIdent(std::string_view typed) const {
  std::vector<SearchStep> matches;
  int16_t from = 1;
  for (;;) {
    SearchStep step = FindByIdent(typed, from);
    if (!step.found) return matches;
    const int16_t r = step.record;
    matches.push_back(std::move(step));
    if (r == kLastRecordNumber) return matches;
    from = static_cast<int16_t>(r + 1);
  }
}

// Checks the number against the count only, so a free record is returned like any other.
std::optional<FacilityRecord> FacilityStore::FindByNumber(int16_t r) const {
  if (r < 1 || r > count_) return std::nullopt;
  return Read(r);
}

// The bulk path

namespace {

// Every refusal of a batch before anything is written.
void CheckBatch(const FacilityStore* store, std::span<const FacilityRecord> records,
                int64_t needed) {
  // The null test comes first because AppendWhole passes a null store on to be refused here.
  if (store == nullptr || !store->IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  if (store->ReadOnly())
    Fail(ErrorCode::PermissionDenied, store->RecordPath().string() + ": may only be read");
  for (const FacilityRecord& record : records) {
    if (record.Kind() != store->Kind())
      Fail(ErrorCode::IllegalFunctionCall,
           std::string("a record of another kind for ") + FacilityFileName(store->Kind()));
  }
  // Both bounds matter: maxRecords sizes the index file, LastSlot the tables that take the new
  // keys.
  const int limit = std::min(store->Keys().maxRecords, store->Keys().LastSlot());
  if (needed > limit)
    throw RecordLimitError(store->Kind(), static_cast<int>(std::min<int64_t>(needed, 1 << 30)),
                           limit);
}

// Each store's three files staged beside their targets from its whole new record bytes, then
// renamed with `alongside` in one set; the stores take their new files and keys.
void ReplaceStores(std::span<FacilityStore* const> stores, std::span<const std::string> contents,
                   std::span<StagedFile* const> alongside) {
  // The new keys wait here until the files are in place, so a failure leaves the stores' own
  // tables as they were. Each StagedFile is held by pointer because `all` gathers their addresses.
  struct Staged {
    std::vector<int16_t> name, ident;
    std::unique_ptr<StagedFile> files[3];
  };
  std::vector<Staged> staged(stores.size());
  std::vector<StagedFile*> all;
  for (size_t i = 0; i < stores.size(); ++i) {
    const FacilityStore& store = *stores[i];
    const auto length = static_cast<size_t>(RecordLength(store.Kind()));
    const std::string& bytes = contents[i];
    Staged& s = staged[i];
    // Full-size tables of zeros, so that slots past the new last record keep no old keys.
    // CheckBatch has already made sure that every record has a slot.
    s.name.assign(store.Keys().name.size(), 0);
    s.ident.assign(store.Keys().ident.size(), 0);
    const size_t count = bytes.size() / length;
    for (size_t r = 1; r <= count; ++r) {
      const std::string_view record = std::string_view(bytes).substr((r - 1) * length, length);
      s.name[r] = KeyOfField(record, kNameField);
      s.ident[r] = KeyOfField(record, kIdentField);
    }
    for (auto& file : s.files) file = std::make_unique<StagedFile>();
    s.files[0]->Stage(store.RecordPath(), bytes);
    s.files[1]->Stage(store.IndexPath(KeyTable::Name),
                      IndexFileBytes(s.name, store.Keys().FileSlots()));
    s.files[2]->Stage(store.IndexPath(KeyTable::Ident),
                      IndexFileBytes(s.ident, store.Keys().FileSlots()));
    for (auto& file : s.files) all.push_back(file.get());
  }
  // These must come already staged; here they only join the set to be renamed.
  for (StagedFile* file : alongside) all.push_back(file);
  CommitAll(all);

  for (size_t i = 0; i < stores.size(); ++i) {
    FacilityStore& store = *stores[i];
    KeyTables& keys = store.Keys();
    keys.name = std::move(staged[i].name);
    keys.ident = std::move(staged[i].ident);
    // The store must open the record file anew, as its open handle still belongs to the replaced
    // one. The folder is passed as a copy because Open assigns to the member it comes from.
    store.Open(store.Kind(), std::filesystem::path(store.Folder()), keys);
  }
}

}  // namespace

void AppendWhole(std::span<const AppendBatch> batches) {
  for (size_t i = 0; i < batches.size(); ++i) {
    const AppendBatch& batch = batches[i];
    for (size_t j = 0; j < i; ++j) {
      // Each batch is built on the records now on disk, so a second batch for the same store would
      // overwrite what the first appended.
      if (batches[j].store == batch.store)
        Fail(ErrorCode::IllegalFunctionCall, "one store appended to twice");
    }
    CheckBatch(batch.store, batch.records,
               batch.store == nullptr ? 0
                                      : int64_t{batch.store->RecordCount()} +
                                            static_cast<int64_t>(batch.records.size()));
  }
  std::vector<FacilityStore*> stores;
  std::vector<std::string> contents;
  for (const AppendBatch& batch : batches) {
    const FacilityStore& store = *batch.store;
    const auto length = static_cast<size_t>(RecordLength(store.Kind()));
    std::string bytes;
    // The old records come first and keep their numbers; with 50 of them, the first new one
    // becomes record 51.
    const std::vector<FacilityRecord> old = store.ReadAll();
    bytes.reserve(length * (old.size() + batch.records.size()));
    for (const FacilityRecord& record : old) bytes += record.Bytes();
    for (const FacilityRecord& record : batch.records) bytes += record.Bytes();
    stores.push_back(batch.store);
    contents.push_back(std::move(bytes));
  }
  ReplaceStores(stores, contents, {});
}

// The old records are not read: the batch becomes records 1, 2, 3 and so on in its own order, and
// an empty batch empties the store. All batches are checked before any file is staged.
void ReplaceWhole(std::span<const ReplaceBatch> batches, std::span<StagedFile* const> alongside) {
  for (size_t i = 0; i < batches.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (batches[j].store == batches[i].store)
        Fail(ErrorCode::IllegalFunctionCall, "one store replaced twice");
    }
    CheckBatch(batches[i].store, batches[i].records,
               static_cast<int64_t>(batches[i].records.size()));
  }
  std::vector<FacilityStore*> stores;
  std::vector<std::string> contents;
  for (const ReplaceBatch& batch : batches) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(RecordLength(batch.store->Kind())) * batch.records.size());
    for (const FacilityRecord& record : batch.records) bytes += record.Bytes();
    stores.push_back(batch.store);
    contents.push_back(std::move(bytes));
  }
  ReplaceStores(stores, contents, alongside);
}

}  // namespace skyplot
