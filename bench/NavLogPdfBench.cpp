// What the nav log's PDF costs: a 99-leg nav log with its route sketch drawn on kneeboard
// paper, beside the floor of cairo and pango drawing the same text runs alone (every line
// of the sheet at the same place on as many pages, nothing worked out, filled or sketched).
// The ratio of the two is the figure to watch: within 3 the sheet's own work is small.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>

#include "core/FlightLogData.h"
#include "core/NavLog.h"
#include "core/Vartn.h"
#include "exchange/NavLogSheet.h"
#include "exchange/pdf/NavLogPdf.h"

namespace skyplot {
namespace {

constexpr int kLegs = 99;

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// 99 legs zigzagging north-west over Washington, a climb, a descent and fuel; and a
// facility near every leg for the sketch.
const NavLogPage& Page() {
  static const NavLogPage page = [] {
    Route route;
    std::vector<Position> points;
    for (int k = 0; k <= kLegs; ++k) {
      RoutePoint& p = route.points[static_cast<size_t>(k)];
      char lat[32], lon[32];
      std::snprintf(lat, sizeof lat, "%02d-%02d.%d", 45 + k / 30, (k * 7) % 60, k % 10);
      std::snprintf(lon, sizeof lon, "%03d-%02d.%d", 117 + (k % 2) * 2 + k / 25, (k * 11) % 60,
                    k % 10);
      p.name = Padded("POINT " + std::to_string(k), 16);
      p.ident = Padded("P" + std::to_string(k), 4);
      SetPointPosition(p, lat, lon);
      p.freqOrElevation = Padded(k == 0 || k == kLegs ? "1200" : "113.4", 6);
      p.tower = Padded("118.3", 6);
      p.wind = Wind{(k * 37) % 360, (k * 13) % 40};
      points.push_back(p.position);
    }
    route.destinationIndex = kLegs;
    const ActiveAircraft aircraft{"CESSNA 172S", 122, SpeedUnit::Knots, 8.5F, FuelUnit::Gph};
    MagVarTable chart;
    LoadMagVarTable(chart);
    const FlightLogData log = ComputeFlightLog(route, aircraft, ChartVariation(chart));
    NavLogPlan plan;
    plan.points = points;
    for (int k = 1; k <= kLegs; ++k)
      plan.winds.push_back(route.points[static_cast<size_t>(k)].wind);
    plan.altitude = 6500;
    plan.departure = 8 * 60;
    plan.fuelOnBoard = 400;
    plan.climb = ClimbProfile{700, 75, 11};
    plan.descent = ClimbProfile{500, 110, 7};
    const NavLog nav = ComputeNavLog(log, {{122, SpeedUnit::Knots}, 8.5F}, plan);
    NavLogSheet sheet =
        BuildNavLogSheet(route, aircraft, log, nav, plan, {"2027-01-03", "chart", "", "", ""}, {});
    for (const SketchPoint& p : std::vector<SketchPoint>(sheet.route))
      sheet.nearby.push_back({p.latitude + 0.05, p.longitude + 0.05, "N" + p.label});
    return PageOfSheet(sheet, Paper::Kneeboard);
  }();
  return page;
}

void BM_NavLogPdf(benchmark::State& state) {
  const NavLogPage& page = Page();
  std::string pdf, error;
  for (auto _ : state) {
    if (!DrawNavLogPdf(page, pdf, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_NavLogPdf)->Unit(benchmark::kMillisecond);

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The floor: the sheet's lines as text runs, the same face and size, a page after as many
// lines as a kneeboard page holds.
void BM_TextRunsAlone(benchmark::State& state) {
  const NavLogPage& page = Page();
  std::vector<std::string> lines;
  for (const auto* part : {&page.header, &page.warnings, &page.airports})
    lines.insert(lines.end(), part->begin(), part->end());
  lines.insert(lines.end(), page.columnHeads.begin(), page.columnHeads.end());
  for (const PageRow& r : page.rows) lines.push_back(r.first), lines.push_back(r.second);
  lines.insert(lines.end(), page.fuel.begin(), page.fuel.end());
  std::string pdf;
  for (auto _ : state) {
    pdf.clear();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &pdf, 396, 612);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono 7.4");
    pango_layout_set_font_description(layout, font);
    double y = 20;
    for (const std::string& line : lines) {
      if (y > 582) {
        cairo_show_page(cr);
        y = 20;
      }
      pango_layout_set_text(layout, line.c_str(), static_cast<int>(line.size()));
      cairo_move_to(cr, 20, y);
      pango_cairo_show_layout(cr, layout);
      y += 9.8;
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_TextRunsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skyplot
