// How an import brings one facility file to the new data: the records an earlier import made
// (known by the source's id in the facility database) are rewritten in their own record
// numbers, new facilities are appended, facilities gone from the data are kept and marked
// withdrawn (or blanked with `prune` when no saved routing names them), facilities still in
// the data that the run's filters left out stay exactly as they are, and the records the
// pilot typed are left alone. Pure: the caller reads the files before and writes them after.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "stores/FacilityDatabase.h"
#include "stores/FacilityStore.h"

namespace skyplot {

struct MergeInput {
  FacilityKind kind = FacilityKind::Airport;
  std::vector<FacilityRecord> held;  // the file's records now, record 1 first
  // The database's entries of this kind from the last import; none when the installation has
  // no usable database yet (then records equal to a facility are adopted as its own).
  std::optional<std::vector<FacilityDetails>> known;
  std::vector<std::string> fresh;             // the import's records, in file order
  std::vector<FacilityDetails> freshDetails;  // one for each of `fresh`
  // The source ids of every row of the file that carries this kind, whatever the filters
  // took: a facility of the database whose id is in none is gone from the data. None when
  // that file was not read (no navaids.csv): then nothing of the kind is withdrawn.
  std::optional<std::unordered_set<std::string>> sourceIds;
  bool sourceDamaged = false;  // a line of that file could not be read: nothing is pruned
  bool prune = false;
  // What saved routings name: waypoint record numbers, and the files' names run together
  // ("SEAPDX") for airports.
  std::set<int16_t> routedRecords;
  std::vector<std::string> routingNames;
  bool routingsUnread = false;  // a routing could not be read: nothing is pruned
};

struct MergeResult {
  std::vector<FacilityRecord> records;      // the file's new records, record 1 first
  std::vector<FacilityDetails> facilities;  // the database's entries of this kind
  std::vector<std::string> changes;         // "SEA   ATIS 118.0 -> 118.05", in file order
  std::vector<std::string> adopted;         // "SEA   record 12"
  std::vector<std::string> withdrawn;       // newly withdrawn: "OLD   record 40 kept"
  std::vector<std::string> pruned;          // "OLD   record 40 blanked"
  std::vector<std::string> appended;        // after the first import: "OLM   record 3"
  std::vector<std::string> returned;        // withdrawn before, in the data again: "CYXX  record 2"
  std::vector<std::string> keptEdits;       // edited in the planner, left alone: "BF    record 2"
  bool recordsChanged = false;              // `records` differ from `held`
  int64_t added = 0;                        // new records appended
  int64_t updated = 0;                      // records rewritten in place
  int64_t unchanged = 0;                    // records of the import already as the data says
  int64_t edited = 0;          // records of the import edited in the planner since: left alone
  int64_t lost = 0;            // records of the import deleted or reused in the planner since
  int64_t already = 0;         // facilities equal in identifier and position to a pilot's record
  int64_t repeated = 0;        // facilities an earlier one of the run repeats
  int64_t stillWithdrawn = 0;  // withdrawn by an earlier import and kept
  int64_t leftOut = 0;         // still in the data, outside the run's filters: as they were
};

// The distance between two record positions [nm] (texts as stored).
double RecordDistanceNm(const FacilityRecord& a, const FacilityRecord& b);

MergeResult MergeImport(const MergeInput& input);

}  // namespace skyplot
