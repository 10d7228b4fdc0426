// DETAILS.DB of any bytes: opening it says in one line why it cannot be used, or every
// read of the API either answers or throws the program's own error; nothing crashes, and a
// record's details always come back under the number asked for.
#include <cstdint>
#include <string>

#include "core/Error.h"
#include "fuzz/FuzzSupport.h"
#include "stores/FacilityDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  const std::filesystem::path& dir = fuzz::EmptyFolder();
  const std::filesystem::path path = DetailsPath(dir);
  fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
  OpenedDetails opened = OpenDetails(path);
  if (!opened.db) {
    if (opened.error.empty() || opened.error.find('\n') != std::string::npos)
      fuzz::Finding("a file that cannot be used without one line saying why");
    return 0;
  }
  try {
    for (const char* code : {"KSEA", "sea", "BFI", ""})
      for (const CodeMatch& match : FindByCode(*opened.db, code)) {
        const auto details = LookUpDetails(*opened.db, match.kind, match.record);
        if (details && (details->kind != match.kind || details->record != match.record))
          fuzz::Finding("the details of another record");
      }
    for (int16_t r : {int16_t{1}, int16_t{2}, int16_t{-1}, int16_t{32767}})
      (void)LookUpDetails(*opened.db, FacilityKind::Airport, r);
    (void)ReadProvenance(*opened.db);
    (void)ReadAllDetails(*opened.db);
  } catch (const SkyError&) {
    // A file damaged past the pages the opening read: the program's own error.
  }
  return 0;
}
