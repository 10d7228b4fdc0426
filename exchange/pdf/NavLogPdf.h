// The nav log's PDF, drawn with cairo and pango: the page's lines in a monospaced face sized
// to the paper, the leg table over as many pages as it needs with its column heads on each,
// and the route sketch (the legs to scale on a latitude and longitude grid, the points
// labelled, facilities nearby drawn faintly, a north arrow and a scale bar).
//
// Built as a module of its own (skyplot-pdf.so) that `navlog --format pdf` loads when it
// runs, so that the planner's start-up never loads the drawing libraries; the entry point
// below is its one C symbol.
#pragma once

#include <cstddef>
#include <string>

#include "exchange/NavLogPage.h"

namespace skyplot {

// The PDF of `page`, or false with the reason in `error`.
bool DrawNavLogPdf(const NavLogPage& page, std::string& pdf, std::string& error);

}  // namespace skyplot

extern "C" {
// The module's entry: the page as PageBytes gives it in, the PDF's bytes out through `sink`
// (called any number of times with consecutive pieces). Returns 0 when done; otherwise a
// reason of at most `errorSize` - 1 bytes is in `error`.
typedef void (*SkyplotPdfSink)(void* context, const char* bytes, size_t size);
int skyplot_navlog_pdf(const char* page, size_t size, SkyplotPdfSink sink, void* context,
                       char* error, size_t errorSize);
}

// The entry's name, for dlsym.
inline constexpr const char* kNavLogPdfEntry = "skyplot_navlog_pdf";
