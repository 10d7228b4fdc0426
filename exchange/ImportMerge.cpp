#include "exchange/ImportMerge.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

#include "core/Position.h"
#include "stores/RecordPoint.h"
#include "text/Blanks.h"

namespace skyplot {

namespace {

// Facilities within this of a pilot's record with its identifier and name are that record.
constexpr double kAdoptionNm = 0.5;

std::string Trimmed(std::string_view text) {
  return std::string(WithoutBlanks(text));
}

std::string IdentOf(const FacilityRecord& record) {
  return Trimmed(record.Field(WaypointRecord::Ident));
}

// What made two records the same facility before the database: identifier and position.
using Identity = std::tuple<std::string, std::string, std::string>;
Identity IdentityOf(const FacilityRecord& record) {
  return {IdentOf(record), Trimmed(record.Field(WaypointRecord::Lat)),
          Trimmed(record.Field(WaypointRecord::Lon))};
}

// "SEA   " and the rest of a summary line: the identifier in a column of its own.
std::string Line(const std::string& ident, const std::string& what) {
  std::string line = ident;
  line.resize(std::max<size_t>(line.size() + 2, 6), ' ');
  return line + what;
}

std::string Shown(std::string_view field) {
  const std::string text = Trimmed(field);
  return text.empty() ? "blank" : text;
}

// The summary's word for each field of a record.
const char* FieldWord(FacilityKind kind, int field) {
  if (kind == FacilityKind::Waypoint) {
    switch (field) {
      case WaypointRecord::Name:
        return "name";
      case WaypointRecord::State:
        return "state";
      case WaypointRecord::Ident:
        return "identifier";
      case WaypointRecord::Freq:
        return "frequency";
      default:
        return nullptr;
    }
  }
  switch (field) {
    case AirportRecord::Name:
      return "name";
    case AirportRecord::State:
      return "state";
    case AirportRecord::Ident:
      return "identifier";
    case AirportRecord::Elevation:
      return "elevation";
    case AirportRecord::Runways:
      return "runways";
    case AirportRecord::Unicom:
      return "UNICOM";
    case AirportRecord::Tower:
      return "TWR";
    case AirportRecord::Atis:
      return "ATIS";
    default:
      return nullptr;
  }
}

// One line for each field that differs; a moved position as its distance.
void ListChanges(const FacilityRecord& before, const FacilityRecord& after,
                 std::vector<std::string>& changes) {
  const std::string ident = IdentOf(before);
  const auto fields = RecordFields(before.Kind());
  for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
    if (field == WaypointRecord::Lat || field == WaypointRecord::Lon) continue;
    const std::string a = Trimmed(before.Field(field)), b = Trimmed(after.Field(field));
    if (a == b) continue;
    const char* word = FieldWord(before.Kind(), field);
    if (word == nullptr) continue;
    changes.push_back(Line(ident, std::string(word) + " " + Shown(a) + " -> " + Shown(b)));
  }
  if (Trimmed(before.Field(WaypointRecord::Lat)) != Trimmed(after.Field(WaypointRecord::Lat)) ||
      Trimmed(before.Field(WaypointRecord::Lon)) != Trimmed(after.Field(WaypointRecord::Lon))) {
    char text[32];
    std::snprintf(text, sizeof text, "moved %.1f nm", RecordDistanceNm(before, after));
    changes.push_back(Line(ident, text));
  }
}

// Whether a withdrawn record is one a saved routing names.
bool Routed(const MergeInput& input, int16_t record, const std::string& ident) {
  if (input.kind == FacilityKind::Waypoint) return input.routedRecords.contains(record);
  // The file name runs the two identifiers together: either end may be this one.
  for (const std::string& name : input.routingNames) {
    if (name.size() >= ident.size() &&
        (name.compare(0, ident.size(), ident) == 0 ||
         name.compare(name.size() - ident.size(), ident.size(), ident) == 0))
      return true;
  }
  return false;
}

}  // namespace

double RecordDistanceNm(const FacilityRecord& a, const FacilityRecord& b) {
  const auto geo = [](const FacilityRecord& r) { return DecimalPosition(PositionOfRecord(r)); };
  const GeoPosition p = geo(a), q = geo(b);
  constexpr double kRad = std::numbers::pi / 180;
  const double dLat = (q.latitude - p.latitude) * kRad;
  const double dLon = (q.westLongitude - p.westLongitude) * kRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(p.latitude * kRad) * std::cos(q.latitude * kRad) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  // A minute of arc of a great circle: the nautical mile.
  return 2 * std::asin(std::min(1.0, std::sqrt(h))) / kRad * 60;
}

MergeResult MergeImport(const MergeInput& input) {
  MergeResult result;
  result.records = input.held;
  const auto count = static_cast<int64_t>(input.held.size());

  // The database's entries whose record is still what the import wrote there (or was edited
  // in the planner and kept its identifier); the others lost their record.
  enum class Hold { Own, Edited };
  struct Known {
    FacilityDetails details;
    Hold hold;
    bool seen = false;
  };
  std::map<int16_t, Known> byRecord;
  std::unordered_map<std::string, int16_t> bySource;
  if (input.known) {
    for (const FacilityDetails& entry : *input.known) {
      if (entry.record < 1 || entry.record > count || byRecord.contains(entry.record)) {
        ++result.lost;
        continue;
      }
      const FacilityRecord& now = input.held[static_cast<size_t>(entry.record - 1)];
      Hold hold = Hold::Own;
      if (now.Bytes() != entry.recordBytes) {
        if (now.IsFree() || IdentOf(now) != entry.ident) {
          ++result.lost;
          continue;
        }
        hold = Hold::Edited;
      }
      bySource.emplace(entry.sourceId, entry.record);
      byRecord.emplace(entry.record, Known{entry, hold});
    }
  }

  // The pilot's records: adopted on the first import with the database, else only compared.
  std::map<Identity, int16_t> pilots;
  std::unordered_multimap<std::string, int16_t> pilotsByIdent;
  for (int64_t r = 1; r <= count; ++r) {
    const auto number = static_cast<int16_t>(r);
    const FacilityRecord& record = input.held[static_cast<size_t>(r - 1)];
    if (record.IsFree() || byRecord.contains(number)) continue;
    pilots.emplace(IdentityOf(record), number);
    pilotsByIdent.emplace(IdentOf(record), number);
  }
  std::set<int16_t> adoptedRecords;
  std::set<Identity> appended;
  std::set<std::string> sources;

  const auto place = [&](int16_t record, const FacilityRecord& fresh, FacilityDetails details) {
    FacilityRecord& now = result.records[static_cast<size_t>(record - 1)];
    if (now == fresh) {
      ++result.unchanged;
    } else {
      ListChanges(now, fresh, result.changes);
      now = fresh;
      result.recordsChanged = true;
      ++result.updated;
    }
    details.record = record;
    details.recordBytes = fresh.Bytes();
    result.facilities.push_back(std::move(details));
  };

  for (size_t i = 0; i < input.fresh.size(); ++i) {
    const FacilityRecord fresh = FacilityRecord::FromBytes(input.kind, input.fresh[i]);
    FacilityDetails details = input.freshDetails[i];
    details.kind = input.kind;
    details.withdrawn = false;
    if (!sources.insert(details.sourceId).second) {
      ++result.repeated;
      continue;
    }
    if (const auto known = bySource.find(details.sourceId); known != bySource.end()) {
      Known& entry = byRecord.at(known->second);
      entry.seen = true;
      const std::string numbered = "record " + std::to_string(known->second);
      if (entry.details.withdrawn) result.returned.push_back(Line(IdentOf(fresh), numbered));
      if (entry.hold == Hold::Own) {
        place(known->second, fresh, std::move(details));
      } else {
        // The pilot's edit stands; the details follow the data.
        ++result.edited;
        result.keptEdits.push_back(Line(IdentOf(fresh), numbered));
        details.record = known->second;
        details.recordBytes = entry.details.recordBytes;
        result.facilities.push_back(std::move(details));
      }
      continue;
    }
    if (!input.known) {
      // Before the database: a record with the identifier and name the rules make, close by.
      const std::string ident = IdentOf(fresh);
      const std::string name = Trimmed(fresh.Field(WaypointRecord::Name));
      std::optional<int16_t> match;
      const auto [first, last] = pilotsByIdent.equal_range(ident);
      for (auto it = first; it != last; ++it) {
        const FacilityRecord& record = input.held[static_cast<size_t>(it->second - 1)];
        if (adoptedRecords.contains(it->second)) continue;
        if (Trimmed(record.Field(WaypointRecord::Name)) != name) continue;
        if (RecordDistanceNm(record, fresh) > kAdoptionNm) continue;
        if (!match || it->second < *match) match = it->second;
      }
      if (match) {
        adoptedRecords.insert(*match);
        result.adopted.push_back(Line(ident, "record " + std::to_string(*match)));
        place(*match, fresh, std::move(details));
        continue;
      }
    }
    const Identity identity = IdentityOf(fresh);
    if (const auto pilot = pilots.find(identity);
        pilot != pilots.end() && !adoptedRecords.contains(pilot->second)) {
      ++result.already;
      continue;
    }
    if (!appended.insert(identity).second) {
      ++result.repeated;
      continue;
    }
    result.records.push_back(fresh);
    result.recordsChanged = true;
    ++result.added;
    details.record = static_cast<int16_t>(std::min<size_t>(result.records.size(), 32767));
    // A first import lists no additions: they are the whole file.
    if (input.known)
      result.appended.push_back(Line(IdentOf(fresh), "record " + std::to_string(details.record)));
    details.recordBytes = fresh.Bytes();
    result.facilities.push_back(std::move(details));
  }

  for (auto& [record, entry] : byRecord) {
    if (entry.seen) continue;
    // Still a row of the data, which this run's --state, --box or types left out, or a kind
    // whose file the run did not read: neither updated nor withdrawn, only carried over. One
    // an earlier import marked withdrawn and that is back in the data is no longer withdrawn.
    if (!input.sourceIds || input.sourceIds->contains(entry.details.sourceId)) {
      ++result.leftOut;
      FacilityDetails kept = entry.details;
      if (input.sourceIds && kept.withdrawn) {
        kept.withdrawn = false;
        result.returned.push_back(Line(kept.ident, "record " + std::to_string(record)));
      }
      result.facilities.push_back(std::move(kept));
      continue;
    }
    // Gone from the data: kept and marked, or blanked when asked and nothing flies through it.
    const std::string ident = entry.details.ident;
    const bool routed = input.routingsUnread || Routed(input, record, ident);
    if (input.prune && entry.hold == Hold::Own && !routed && !input.sourceDamaged) {
      result.records[static_cast<size_t>(record - 1)] = FacilityRecord(input.kind);
      result.recordsChanged = true;
      result.pruned.push_back(Line(ident, "record " + std::to_string(record) + " blanked"));
      continue;
    }
    if (entry.details.withdrawn) {
      ++result.stillWithdrawn;
    } else {
      std::string why;
      if (input.prune)
        why = entry.hold != Hold::Own ? " (edited in the planner)"
              : input.routingsUnread  ? " (a saved routing could not be read)"
              : routed                ? " (a saved routing names it)"
                                      : " (a damaged line of the data may hold it)";
      result.withdrawn.push_back(Line(ident, "record " + std::to_string(record) + " kept" + why));
    }
    FacilityDetails kept = entry.details;
    kept.withdrawn = true;
    result.facilities.push_back(std::move(kept));
  }
  // Database entries in record order, for a reader who browses it.
  std::sort(result.facilities.begin(), result.facilities.end(),
            [](const FacilityDetails& a, const FacilityDetails& b) { return a.record < b.record; });
  return result;
}

}  // namespace skyplot
