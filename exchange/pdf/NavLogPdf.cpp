/*
 * Lays out a navigation log as a PDF with cairo and Pango and hands the finished bytes to a C
 * caller. The exported function decodes the page bytes, Draw sets the text blocks, the route
 * sketch and the table from top to bottom, and cairo passes its output through Append into one
 * string. Drawer's y_ is the cursor that the text shares, while colour lives in the cairo context,
 * so whoever changes it sets it back for the next block. The sink receives the document only after
 * the surface has finished without an error.
 */
#include "exchange/pdf/NavLogPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>

namespace skyplot {
namespace {

constexpr double kPointsPerInch = 72;
constexpr const char* kFace = "DejaVu Sans Mono";
// Drawer's constructor derives the text size from this, so a higher count makes the type smaller
// on narrow sheets.
constexpr int kTextColumns = 80;  // the sheet's lines fit 80 columns

struct PaperSize {
  double width, height;  // [pt]
  double margin;         // [pt]
};

// Letter leaves the switch for the last return, which also serves a value outside the enumeration.
// The kneeboard sheet is 5.5 by 8.5 in, 396 by 612 pt.
PaperSize SizeOf(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return {595.28, 841.89, 36};
    case Paper::A5:
      return {419.53, 595.28, 24};
    case Paper::Kneeboard:
      return {5.5 * kPointsPerInch, 8.5 * kPointsPerInch, 20};
    case Paper::Letter:
      break;
  }
  return {8.5 * kPointsPerInch, 11 * kPointsPerInch, 36};
}

// One deleter with an overload per type lets Owned serve all four; a PangoLayout is a GObject, so
// it is released by dropping a reference.
struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
  void operator()(PangoLayout* l) const { g_object_unref(l); }
  void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};
template <typename T>
using Owned = std::unique_ptr<T, CairoDeleter>;

// Cairo's write callback: `closure` is the std::string given when the surface was made, and it
// must outlive the surface. Pieces arrive in order and are added at the end.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the page's lines, page after page.
class Drawer {
 public:
  // `cr` must already be in place, as the layout made from it does the measuring. SetSize comes
  // before Use because Use reads current_.
  Drawer(cairo_t* cr, const PaperSize& paper) : cr_(cr), paper_(paper) {
    layout_.reset(pango_cairo_create_layout(cr_));
    regular_.reset(pango_font_description_from_string(kFace));
    bold_.reset(pango_font_description_copy(regular_.get()));
    pango_font_description_set_weight(bold_.get(), PANGO_WEIGHT_BOLD);
    // The face's advance at 10 pt gives the size at which 80 columns fill the width.
    SetSize(10);
    Use(regular_.get());
    pango_layout_set_text(layout_.get(), "0000000000", -1);
    int width = 0, height = 0;
    pango_layout_get_size(layout_.get(), &width, &height);
    // Pango measures in 1/PANGO_SCALE pt, and ten characters were set, hence both divisions.
    const double advance = width / static_cast<double>(PANGO_SCALE) / 10;  // [pt] at 10 pt
    const double usable = paper_.width - 2 * paper_.margin;
    // With an advance of 6 pt, A4 has 523.28 pt usable and gets 523.28 / 480 * 10 = 10.9 pt;
    // Letter's 540 pt would give 11.25 and is held at 11.
    size_ = std::min(11.0, usable / (kTextColumns * advance) * 10);
    SetSize(size_);
    line_ = size_ * 1.32;
    charWidth_ = advance * size_ / 10;
    y_ = paper_.margin;
  }

  double Size() const { return size_; }
  double LineHeight() const { return line_; }
  double Y() const { return y_; }
  // The footer's top lies at height - margin; this is one line higher, so a block that ends here
  // leaves a blank line before it.
  double Bottom() const { return paper_.height - paper_.margin - line_; }  // above the footer
  double Left() const { return paper_.margin; }
  double Width() const { return paper_.width - 2 * paper_.margin; }
  void Skip(double points) { y_ += points; }

  // Draws at the left margin in the current colour and moves the cursor down one scaled line. The
  // layout has no width set, so a long text runs on instead of wrapping.
  void Line(const std::string& text, bool bold = false, double scale = 1) {
    Use(bold ? bold_.get() : regular_.get());
    if (scale != 1) SetSize(size_ * scale);
    pango_layout_set_text(layout_.get(), text.c_str(), static_cast<int>(text.size()));
    cairo_move_to(cr_, paper_.margin, y_);
    pango_cairo_show_layout(cr_, layout_.get());
    cairo_new_path(cr_);
    if (scale != 1) SetSize(size_);
    y_ += line_ * scale;
  }

  // A small label at a point, in the current colour.
  void Label(const std::string& text, double x, double y, double scale) {
    Use(regular_.get());
    SetSize(size_ * scale);
    pango_layout_set_text(layout_.get(), text.c_str(), static_cast<int>(text.size()));
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_.get());
    cairo_new_path(cr_);  // no line from the label to what is drawn next
    // Line at scale 1 does not set the size itself, so it has to be back at size_ here. The cursor
    // y_ is not moved.
    SetSize(size_);
  }

  // `number` is that of the page being finished. Its footer has to be drawn before
  // cairo_show_page, which emits the page and starts an empty one.
  void NewPage(int number) {
    Footer(number);
    cairo_show_page(cr_);
    y_ = paper_.margin;
  }
  // Borrows the cursor to reach the bottom margin through Line, then puts it back. Leaves the
  // colour black, whatever it was before.
  void Footer(int number) {
    cairo_set_source_rgb(cr_, 0.35, 0.35, 0.35);
    const double y = y_;
    y_ = paper_.height - paper_.margin;
    Line("page " + std::to_string(number), false, 0.8);
    y_ = y;
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

 private:
  void Use(PangoFontDescription* font) {
    // Pango takes whole 1/PANGO_SCALE points: 10 pt is 10240.
    pango_font_description_set_size(font, static_cast<gint>(std::lround(current_ * PANGO_SCALE)));
    pango_layout_set_font_description(layout_.get(), font);
  }
  void SetSize(double points) {
    current_ = points;
    pango_font_description_set_size(regular_.get(),
                                    static_cast<gint>(std::lround(points * PANGO_SCALE)));
    pango_font_description_set_size(bold_.get(),
                                    static_cast<gint>(std::lround(points * PANGO_SCALE)));
    pango_layout_set_font_description(layout_.get(), regular_.get());
  }

  // Borrowed from Draw, which releases the context before this object goes; no drawing method may
  // be called after that.
  cairo_t* cr_;
  PaperSize paper_;
  Owned<PangoLayout> layout_;
  Owned<PangoFontDescription> regular_, bold_;
  // All in points: size_ is the sheet's text size, current_ the one set at the moment, y_ the top
  // of the next line measured from the top of the page.
  double size_ = 10, current_ = 10, line_ = 12, charWidth_ = 6, y_ = 0;
};

// The largest step of 1, 2, 2.5 or 5 times a power of ten not above `span` / `parts`.
double NiceStep(double span, double parts) {
  // `span` must be above zero for the logarithm. A span of 3.4 in 4 parts gives raw 0.85, power
  // 0.1 and the step 0.5.
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  // The factors rise, so the last one that fits is the largest.
  for (const double f : {2.0, 2.5, 5.0})
    if (f * power <= raw) step = f * power;
  return step;
}

// 47.5 as a latitude gives "47-30N", -122.25 as a longitude "122-15W"; whole degrees go without
// minutes.
std::string DegreesText(double value, bool latitude) {
  char text[32];
  const char hemisphere = latitude ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
  const double a = std::fabs(value);
  // Grid values are sums of steps and may fall a hair short of a whole degree; the small addition
  // keeps 47 from being taken as 46 and 60 minutes. The minutes can then come out just below zero,
  // which the next test takes as none.
  const double whole = std::floor(a + 1e-9);
  const double minutes = (a - whole) * 60;
  if (minutes < 0.05)
    std::snprintf(text, sizeof text, "%.0f%c", whole, hemisphere);
  else
    std::snprintf(text, sizeof text, "%.0f-%02.0f%c", whole, minutes, hemisphere);
  return text;
}

// The route sketch in the box (x, y, w, h).
void DrawSketch(cairo_t* cr, Drawer& d, const NavLogPage& page, double x, double y, double w,
                double h) {
  // Marks of kind 'n' are kept out, so they neither stretch the map nor become ends of legs. The
  // pointers refer into page.sketch, whose order is the order of the legs.
  std::vector<const SketchMark*> route;
  for (const SketchMark& m : page.sketch)
    if (m.kind != 'n') route.push_back(&m);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  // The frame is already drawn, so a page without route marks shows an empty box.
  if (route.empty()) return;

  // The bounds start inside out, so the first mark sets all four.
  double south = 90, north = -90, west = 180, east = -180;
  for (const SketchMark* m : route) {
    south = std::min(south, m->latitude), north = std::max(north, m->latitude);
    west = std::min(west, m->longitude), east = std::max(east, m->longitude);
  }
  const double midLat = (south + north) / 2;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is half as
  // wide as one of latitude. The floor of 0.1 keeps the divisions by it bounded near the poles.
  const double squeeze =
      std::max(0.1, std::cos(midLat * std::numbers::pi / 180));  // east-west [deg]
  // Room around the route, and never less than a few miles across.
  const double spanLat = std::max(north - south, 0.1);
  const double spanLon = std::max((east - west) * squeeze, 0.1);
  const double pad = 0.12;
  // Points per degree of latitude, the smaller of the two fits so that both directions stay in the
  // box. A route 2 by 1 degrees in a box of 400 by 300 pt: 400 / 2.48 = 161 against 300 / 1.24 =
  // 242, so 161.
  const double scale = std::min(w / (spanLon * (1 + 2 * pad)), h / (spanLat * (1 + 2 * pad)));
  const double cx = x + w / 2, cy = y + h / 2;
  const double midLon = (west + east) / 2;
  const auto px = [&](double lon) { return cx + (lon - midLon) * squeeze * scale; };
  // Cairo's y grows downwards, so latitude is subtracted to put north at the top.
  const auto py = [&](double lat) { return cy - (lat - midLat) * scale; };
  // px and py inverted at the box's edges: the area shown, which exceeds the route's own bounds.
  const double latMin = midLat - h / 2 / scale, latMax = midLat + h / 2 / scale;
  const double lonMin = midLon - w / 2 / scale / squeeze, lonMax = midLon + w / 2 / scale / squeeze;

  // The clip cuts grid lines, distant facilities and labels at the frame; it holds until the
  // matching cairo_restore.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The grid: latitudes and longitudes at a round step, each labelled.
  const double step = NiceStep(std::max(latMax - latMin, (lonMax - lonMin) * squeeze), 4);
  cairo_set_line_width(cr, 0.4);
  // Begins at the first multiple of the step inside the box: from 47.3 with a step of 0.5,
  // ceil(94.6) * 0.5 = 47.5.
  for (double lat = std::ceil(latMin / step) * step; lat <= latMax; lat += step) {
    cairo_set_source_rgb(cr, 0.72, 0.77, 0.88);
    cairo_move_to(cr, x, py(lat));
    cairo_line_to(cr, x + w, py(lat));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.35, 0.4, 0.55);
    d.Label(DegreesText(lat, true), x + 2, py(lat) - d.Size() * 0.9, 0.7);
  }
  // Longitude gets a step of its own, in unsqueezed degrees, since at high latitudes the box spans
  // many more of them.
  const double lonStep = NiceStep(lonMax - lonMin, 4);
  for (double lon = std::ceil(lonMin / lonStep) * lonStep; lon <= lonMax; lon += lonStep) {
    cairo_set_source_rgb(cr, 0.72, 0.77, 0.88);
    cairo_move_to(cr, px(lon), y);
    cairo_line_to(cr, px(lon), y + h);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.35, 0.4, 0.55);
    d.Label(DegreesText(lon, false), px(lon) + 2, y + h - d.Size() * 0.95, 0.7);
  }
  // Facilities near the route, faintly.
  for (const SketchMark& m : page.sketch) {
    // Drawn ahead of the legs and route marks, which therefore lie on top.
    if (m.kind != 'n') continue;
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    cairo_arc(cr, px(m.longitude), py(m.latitude), 1.2, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    d.Label(m.label, px(m.longitude) + 2, py(m.latitude) - d.Size() * 0.35, 0.55);
  }
  // The legs: the alternate's dashed.
  cairo_set_source_rgb(cr, 0.05, 0.1, 0.45);
  cairo_set_line_width(cr, 1.3);
  for (size_t i = 1; i < route.size(); ++i) {
    // A leg takes its style from the mark it leads to.
    const bool alternate = route[i]->kind == 'a';
    if (alternate) {
      const double dash[] = {3, 2};
      cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_move_to(cr, px(route[i - 1]->longitude), py(route[i - 1]->latitude));
    cairo_line_to(cr, px(route[i]->longitude), py(route[i]->latitude));
    cairo_stroke(cr);
    // The dash pattern stays in the context; without this the next leg and the circles would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  for (const SketchMark* m : route) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, px(m->longitude), py(m->latitude), 2.6, 0, 2 * std::numbers::pi);
    // Keeps the circle's path for the outline stroked below; the white fill hides the leg ends
    // under the mark.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.1, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    d.Label(m->label, px(m->longitude) + 4, py(m->latitude) - d.Size() * 0.45, 0.85);
  }
  cairo_restore(cr);

  // North arrow, top right.
  const double ax = x + w - 14, ay = y + 8;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, ax - 4, ay + 14);
  cairo_line_to(cr, ax, ay + 10);
  cairo_line_to(cr, ax + 4, ay + 14);
  cairo_close_path(cr);
  cairo_fill(cr);
  d.Label("N", ax - d.Size() * 0.3, ay + 15, 0.8);
  // Scale bar, bottom left: a round distance near a quarter of the box.
  const double unitsPerDegree = page.distanceUnit == "sm" ? 60 * 76.0 / 66 : 60;
  // w / scale is the width in degrees of latitude, each 60 units, or 69.1 for "sm". At 400 pt and
  // 100 pt per degree that is 240 units, a quarter is 60, and the bar becomes 50 units, 83.3 pt
  // long.
  const double widthUnits = w / scale * unitsPerDegree;  // across the box [distance unit]
  const double bar = NiceStep(widthUnits, 4);
  const double barPoints = bar / unitsPerDegree * scale;
  // Placed from the right: the bar ends 10 pt inside the box's right edge.
  const double bx = x + w - barPoints - 10, by = y + h - d.Size() * 2.2;
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, bx + barPoints, by);
  cairo_move_to(cr, bx, by - 3);
  cairo_line_to(cr, bx, by + 3);
  cairo_move_to(cr, bx + barPoints, by - 3);
  cairo_line_to(cr, bx + barPoints, by + 3);
  cairo_stroke(cr);
  char text[32];
  std::snprintf(text, sizeof text, "%g %s", bar, page.distanceUnit.c_str());
  d.Label(text, bx, by - d.Size() * 1.2, 0.75);
}

bool Draw(const NavLogPage& page, std::string& pdf, std::string& error) {
  const PaperSize paper = SizeOf(page.paper);
  // Declared before the context, so that on an early exit the context is destroyed first. `pdf` is
  // filled while the surface lives and must stay in place until it is finished.
  Owned<cairo_surface_t> surface(
      cairo_pdf_surface_create_for_stream(Append, &pdf, paper.width, paper.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, page.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "SKYPLOT");
  Owned<cairo_t> cr(cairo_create(surface.get()));
  Drawer d(cr.get(), paper);
  int number = 1;

  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  d.Line(page.title, true, 1.5);
  for (const std::string& l : page.header) d.Line(l);
  cairo_set_source_rgb(cr.get(), 0.75, 0, 0);
  for (const std::string& l : page.warnings) d.Line(l, true);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  d.Skip(d.LineHeight() * 0.5);
  for (const std::string& l : page.airports) d.Line(l);
  d.Skip(d.LineHeight() * 0.5);
  // The sketch: what is left of the first page's upper part, at most as high as wide.
  const double room = d.Bottom() - d.Y();
  // Taking at most 55 % of the remaining height leaves the table a start on the first page.
  const double sketchHeight = std::min(d.Width() * 0.75, room * 0.55);
  // A sketch of eight lines or less is left out; this also covers long headers that leave no room,
  // or a negative one.
  if (sketchHeight > d.LineHeight() * 8) {
    DrawSketch(cr.get(), d, page, d.Left(), d.Y(), d.Width(), sketchHeight);
    d.Skip(sketchHeight + d.LineHeight() * 0.6);
  }

  // Paints the band before the text, as later drawing covers earlier. Called again on each page
  // the rows run on to, and leaves the colour black.
  const auto heads = [&] {
    cairo_set_source_rgb(cr.get(), 0.88, 0.9, 0.95);
    cairo_rectangle(cr.get(), d.Left() - 2, d.Y() - 1, d.Width() + 4,
                    d.LineHeight() * static_cast<double>(page.columnHeads.size()) + 2);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const std::string& l : page.columnHeads) d.Line(l, true);
  };
  heads();
  for (size_t i = 0; i < page.rows.size(); ++i) {
    const PageRow& r = page.rows[i];
    // A row is two lines and is never split between pages.
    if (d.Y() + 2 * d.LineHeight() > d.Bottom()) {
      d.NewPage(number++);
      heads();
    }
    // The index runs through all rows, so the shading does not restart on a new page.
    if (i % 2 == 1) {
      cairo_set_source_rgb(cr.get(), 0.95, 0.95, 0.95);
      cairo_rectangle(cr.get(), d.Left() - 2, d.Y(), d.Width() + 4, 2 * d.LineHeight());
      cairo_fill(cr.get());
    }
    // Red for fuel below reserve wins over the colour of a top or alternate row.
    if (r.belowReserve)
      cairo_set_source_rgb(cr.get(), 0.75, 0, 0);
    else if (r.top || r.alternate)
      cairo_set_source_rgb(cr.get(), 0.25, 0.25, 0.45);
    else
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
    d.Line(r.first, !r.top);
    d.Line(r.second);
  }
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  // The fuel lines and the half-line gap above them are moved to a new page together, without
  // column heads.
  if (d.Y() + d.LineHeight() * (static_cast<double>(page.fuel.size()) + 0.5) > d.Bottom())
    d.NewPage(number++);
  d.Skip(d.LineHeight() * 0.5);
  for (const std::string& l : page.fuel) d.Line(l, true);
  // NewPage foots only the pages it ends, so the last one gets its footer here.
  d.Footer(number);
  // The context lets go of the surface first; finishing then writes the last page and the end of
  // the document through Append. The status is read afterwards so that it covers those writes as
  // well.
  cr.reset();
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

bool DrawNavLogPdf(const NavLogPage& page, std::string& pdf, std::string& error) {
  // Append only adds, so bytes left from an earlier call would stand before the document.
  pdf.clear();
  return Draw(page, pdf, error);
}

}  // namespace skyplot

// Returns 0 after one call of `sink` with the whole document, or 1 with the reason in `error` and
// no document delivered. Standard exceptions are turned into that text here, as a C caller cannot
// catch them.
extern "C" int skyplot_navlog_pdf(const char* page, size_t size, SkyplotPdfSink sink, void* context,
                                  char* error, size_t errorSize) {
  std::string reason;
  try {
    const std::optional<skyplot::NavLogPage> parsed =
        skyplot::PageOfBytes(std::string_view(page, size));
    std::string pdf;
    if (!parsed) {
      reason = "the page handed to the PDF module cannot be read";
    } else {
      const bool drawn = skyplot::DrawNavLogPdf(*parsed, pdf, reason);
      if (drawn) {
        // The bytes belong to the local string and are gone after the return, so the sink has to
        // copy what it keeps.
        sink(context, pdf.data(), pdf.size());
        return 0;
      }
    }
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // With a size of 0 `error` is not touched. Otherwise the text is cut to fit and terminated: a
  // size of 8 holds 7 characters and the zero.
  if (errorSize > 0) {
    const size_t n = std::min(reason.size(), errorSize - 1);
    std::memcpy(error, reason.data(), n);
    error[n] = '\0';
  }
  return 1;
}
