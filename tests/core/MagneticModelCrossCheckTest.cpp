// The model against an evaluation of its own coefficients by another hand: NOAA's .COF file
// is read here, written in the library's own model format (a text file of metadata, NAME.wmm,
// and the coefficients in binary, NAME.wmm.cof) and evaluated by GeographicLib's
// MagneticModel over the program's area at several dates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GeographicLib/MagneticModel.hpp>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/MagneticModel.h"
#include "tests/core/Wmm2025TestValues.h"

namespace skyplot {
namespace {

namespace fs = std::filesystem;
using testing::kWmm2025TestValues;
using testing::WmmTestValue;

struct CofModel {
  double epoch = 0;
  int maxDegree = 0;
  std::map<std::pair<int, int>, std::vector<double>> terms;  // (n, m) -> g, h, gDot, hDot
};

CofModel ReadCof(const fs::path& path) {
  std::ifstream in(path);
  CofModel model;
  std::string line;
  if (!std::getline(in, line)) return model;
  std::istringstream(line) >> model.epoch;
  while (std::getline(in, line) && line.rfind("9999", 0) != 0) {
    std::istringstream fields(line);
    int n = 0, m = 0;
    std::vector<double> values(4);
    fields >> n >> m >> values[0] >> values[1] >> values[2] >> values[3];
    if (!fields) break;
    model.terms[{n, m}] = values;
    if (n > model.maxDegree) model.maxDegree = n;
  }
  return model;
}

template <typename T>
void WriteLittleEndian(std::ofstream& out, T value) {
  static_assert(std::endian::native == std::endian::little);
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.write(bytes, sizeof value);
}

// One set of coefficients: N and M as 32-bit integers, then the cosine coefficients C(n, m)
// and the sine coefficients S(n, m), each by order m and within it by degree n (m <= n <= N),
// the sines from m = 1; the degree-0 term is 0.
void WriteSet(std::ofstream& out, const CofModel& model, size_t cosine, size_t sine) {
  const int n0 = model.maxDegree;
  WriteLittleEndian<int32_t>(out, n0);
  WriteLittleEndian<int32_t>(out, n0);
  auto value = [&](int n, int m, size_t k) {
    const auto it = model.terms.find({n, m});
    return it == model.terms.end() ? 0.0 : it->second[k];
  };
  for (int m = 0; m <= n0; ++m)
    for (int n = m; n <= n0; ++n) WriteLittleEndian(out, value(n, m, cosine));
  for (int m = 1; m <= n0; ++m)
    for (int n = m; n <= n0; ++n) WriteLittleEndian(out, value(n, m, sine));
}

// Writes NAME.wmm and NAME.wmm.cof into `dir`: one model at the epoch and its rates, which
// the library carries on for the model's five years.
void WriteGeographicLibModel(const CofModel& model, const fs::path& dir, const std::string& name) {
  const std::string id = "WMM2025A";  // 8 characters, repeated at the head of the .cof
  std::ofstream meta(dir / (name + ".wmm"));
  meta << "WMMF-2\n"
       << "Name " << name << "\n"
       << "Description World Magnetic Model 2025\n"
       << "Radius 6371200\n"
       << "NumModels 1\n"
       << "NumConstants 0\n"
       << "Epoch " << model.epoch << "\n"
       << "DeltaEpoch 5\n"
       << "MinTime " << model.epoch << "\n"
       << "MaxTime " << model.epoch + 5 << "\n"
       << "MinHeight -1000\n"
       << "MaxHeight 850000\n"
       << "ID " << id << "\n";
  std::ofstream cof(dir / (name + ".wmm.cof"), std::ios::binary);
  cof.write(id.data(), static_cast<std::streamsize>(id.size()));
  WriteSet(cof, model, 0, 1);  // g, h at the epoch [nT]
  WriteSet(cof, model, 2, 3);  // their rates [nT/yr]
}

class MagneticModelCrossCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const CofModel model = ReadCof(fs::path(SKYPLOT_SOURCE_DIR) / "core/data/WMM2025.COF");
    ASSERT_EQ(model.terms.size(), 90u) << "WMM2025.COF: degree 12 has 90 terms";
    dir_ = fs::temp_directory_path() / ("skyplot-wmm-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    WriteGeographicLibModel(model, dir_, "wmm2025");
    library_ = new GeographicLib::MagneticModel("wmm2025", dir_.string());
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The library's declination [deg east] at geodetic latitude, longitude [deg], height [km].
  static double LibraryDeclination(double year, double latitude, double longitude, double km) {
    double bx = 0, by = 0, bz = 0, h = 0, f = 0, d = 0, i = 0;
    (*library_)(year, latitude, longitude, km * 1000, bx, by, bz);
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, h, f, d, i);
    return d;
  }

  static inline fs::path dir_;
  static inline GeographicLib::MagneticModel* library_ = nullptr;
};

// The library, fed the converted file, meets NOAA's own values: the conversion is right.
TEST_F(MagneticModelCrossCheck, ConvertedCoefficientsMeetNoaaTestValues) {
  ASSERT_NE(library_, nullptr);
  for (const WmmTestValue& v : kWmm2025TestValues) {
    SCOPED_TRACE(::testing::Message() << v.year << " " << v.heightKm << " km " << v.latitude
                                      << " N " << v.longitude << " E");
    double bx = 0, by = 0, bz = 0;
    (*library_)(v.year, v.latitude, v.longitude, v.heightKm * 1000, bx, by, bz);
    EXPECT_NEAR(by, v.north, 0.01);
    EXPECT_NEAR(bx, v.east, 0.01);
    EXPECT_NEAR(-bz, v.down, 0.01);
  }
}

// The program's area, 0 to 90 N and 0 to 180 W, every 5 degrees with points between, at the
// model's first day, within its years and at its last, on the ground and at 3 km.
TEST_F(MagneticModelCrossCheck, SameDeclinationOverTheProgramsArea) {
  ASSERT_NE(library_, nullptr);
  double worst = 0;
  int points = 0;
  for (const double year : {2025.0, 2026.37, 2027.5, 2028.913, 2029.9999}) {
    for (const double km : {0.0, 3.0}) {
      for (double lat = 0; lat <= 90; lat += 2.5) {
        for (double west = 0; west <= 180; west += 2.5) {
          const double ours = MagneticDeclination(lat, -west, year, km);
          const double theirs = LibraryDeclination(year, lat, -west, km);
          const double difference = std::fabs(std::remainder(ours - theirs, 360.0));
          if (difference > worst) worst = difference;
          ++points;
          if (difference > 1e-6) {
            ADD_FAILURE() << year << " " << km << " km " << lat << " N " << west << " W: ours "
                          << ours << ", GeographicLib " << theirs;
          }
        }
      }
    }
  }
  EXPECT_EQ(points, 5 * 2 * 37 * 73);
  std::ostringstream text;
  text << std::scientific << worst;
  RecordProperty("worst_difference_deg", text.str());
}

}  // namespace
}  // namespace skyplot
