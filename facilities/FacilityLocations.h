// Location numbers of the facility steps that the shared table does not name. They follow
// the facility hundred of shell/Locations.h and are never reused.
#pragma once

#include <cstdint>

namespace skyplot::loc {

constexpr int16_t kSaveIdentIndex = 380;        // the identifier file of SaveIndexes
constexpr int16_t kWriteIdentIndexEntry = 381;  // the identifier file of WriteIndexEntries

}  // namespace skyplot::loc
