// What the import tests write and import without a screen: the public files' header rows,
// and the committed excerpt of those files imported into a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "commands/ExitStatus.h"
#include "commands/ImportCommand.h"
#include "stores/Installation.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing {

// The public files' header rows in the short column set the import tests write, and a
// Canadian airport with no local code.
inline const std::string kAirportsHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"iso_country\",\"iso_region\",\"gps_code\",\"iata_code\",\"local_code\"\n";
inline const std::string kFrequencyHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n";
inline const std::string kNavaidHeader =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"associated_airport\"\n";
inline const std::string kAbbotsford =
    "1,\"CYXX\",\"small_airport\",\"Abbotsford\",49.0253,-122.361,195,\"CA\",\"CA-BC\","
    "\"CYXX\",\"YXX\",\n";

// A folder the committed excerpt was imported into, with a record limit of 500.
struct ExcerptInstallation {
  TempDir dir;
  ExcerptInstallation() {
    Settings settings;
    settings.maxRecords = 500;
    SaveSettingsFile(dir.path(), settings);
    ImportRequest request;
    request.installation = dir.path();
    request.folder = std::filesystem::path(SKYPLOT_SOURCE_DIR) / "data" / "ourairports";
    std::ostringstream out, err;
    EXPECT_EQ(RunImport(request, out, err), kExitDone) << err.str();
  }
};

}  // namespace skyplot::testing
