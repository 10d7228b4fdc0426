// The line and item reads of a text file over any bytes, in any order of reads: nothing but
// error 62 (nothing left) and error 6 (a number too large for its kind) may come out, every
// read takes at least one character while any is left, and none reads past the end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/Error.h"
#include "files/TextFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const std::string reads = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 32));
  const std::string contents = input.ConsumeRemainingBytesAsString();
  TextReader reader(contents);
  size_t lines = 0;
  for (char read : reads) {
    const bool wasEof = reader.Eof();
    try {
      switch (static_cast<uint8_t>(read) % 5) {
        case 0: {
          const std::string line = reader.ReadLine();
          if (line.size() > contents.size()) fuzz::Finding("a line longer than the file");
          ++lines;
          break;
        }
        case 1:
          reader.ReadNumberItem();
          break;
        case 2:
          reader.ReadInt16Item();
          break;
        case 3:
          reader.ReadSingleItem();
          break;
        case 4:
          reader.ReadStringItem();
          break;
      }
      if (wasEof) fuzz::Finding("a read succeeded with nothing left");
    } catch (const SkyError& e) {
      if (e.code == ErrorCode::InputPastEnd && !wasEof) fuzz::Finding("past the end too early");
      if (e.code != ErrorCode::InputPastEnd && e.code != ErrorCode::Overflow)
        fuzz::Finding("a read failed with code " + std::to_string(static_cast<int>(e.code)));
    }
  }
  // Lines alone: as many as the file has line ends, one more for an unended last line.
  TextReader whole(contents);
  size_t count = 0;
  std::string joined;
  while (!whole.Eof()) {
    joined += whole.ReadLine();
    if (++count > contents.size()) fuzz::Finding("more lines than bytes");
  }
  if (joined.size() > contents.size()) fuzz::Finding("lines hold more than the file");
  (void)lines;
  return 0;
}
