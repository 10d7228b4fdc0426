// The output template and the plain number text over any template and any values: only the
// template's own errors come out (5 a template without a field or too wide a field, 13 a
// value of the wrong kind, 6 a number beyond its kind), and a plain number reads back as
// the value it shows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Numbers.h"
#include "fuzz/FuzzSupport.h"
#include "text/OutputTemplate.h"

namespace {

skyplot::NumberKind KindOf(uint8_t byte) {
  switch (byte % 4) {
    case 0:
      return skyplot::NumberKind::Integer;
    case 1:
      return skyplot::NumberKind::Long;
    case 2:
      return skyplot::NumberKind::Single;
    default:
      return skyplot::NumberKind::Double;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRandomLengthString(200);
  std::vector<PrintValue> values;
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 8);
  for (size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    if (input.ConsumeBool()) {
      values.push_back(PrintValue::Text(input.ConsumeRandomLengthString(40)));
    } else {
      const NumberKind kind = KindOf(input.ConsumeIntegral<uint8_t>());
      double value = input.ConsumeFloatingPoint<double>();
      if (kind == NumberKind::Integer) value = std::nearbyint(std::fmod(value, 32768.0));
      if (kind == NumberKind::Long) value = std::nearbyint(std::fmod(value, 2147483648.0));
      values.push_back(PrintValue{value, kind});
    }
  }
  const OutputTemplate form(text);
  try {
    const std::string out = form.Format(values);
    if (out.size() > 100000) fuzz::Finding("a template print of " + std::to_string(out.size()));
  } catch (const SkyError& e) {
    if (e.code != ErrorCode::IllegalFunctionCall && e.code != ErrorCode::TypeMismatch &&
        e.code != ErrorCode::Overflow)
      fuzz::Finding("a template print failed with code " +
                    std::to_string(static_cast<int>(e.code)));
  }

  // The plain text of each number reads back as the number, to the digits it shows.
  for (const PrintValue& value : values) {
    if (value.IsText()) continue;
    const double number = std::get<double>(value.value);
    std::string shown;
    try {
      shown = NumberText(number, value.kind);
    } catch (const SkyError& e) {
      if (e.code != ErrorCode::Overflow) fuzz::Finding("NumberText failed with another code");
      continue;
    }
    const bool wide = value.kind == NumberKind::Long || value.kind == NumberKind::Double;
    const double stored = value.kind == NumberKind::Single ? static_cast<float>(number) : number;
    // Sixteen digits of a value next to the largest double may round past it.
    if (std::fabs(stored) > 1e307) continue;
    const double back = ValueOf(shown);
    const double tolerance = std::fabs(stored) * (wide ? 1e-15 : 1e-6) + 1e-300;
    if (std::fabs(back - stored) > tolerance)
      fuzz::Finding("\"" + shown + "\" reads back as another number");
  }
  return 0;
}
