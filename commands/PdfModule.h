// The nav log's PDF through its module, skyplot-pdf.so, loaded only when a PDF is asked for:
// the drawing libraries (cairo, pango and what they bring) then cost the planner's start-up
// nothing. The module is looked for beside the program (a build folder) and in the
// prefix it is installed under, PREFIX/libexec/skyplot/; nowhere else.
#pragma once

#include <string>

namespace skyplot {

// The PDF of the page bytes `page` (PageBytes), or false with a one-line reason in `error`.
bool DrawPdfThroughModule(const std::string& page, std::string& pdf, std::string& error);

}  // namespace skyplot
