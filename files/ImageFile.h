// Memory-image files: marker byte 0xFD, two 16-bit words not read back, the 16-bit count of
// data bytes that follow (all little-endian), then the data. The index files are of this kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace skyplot {

constexpr uint8_t kImageMarker = 0xFD;
constexpr int kImageHeaderBytes = 7;

// The whole image: header with the count of `data`, then `data` (at most 65535 bytes).
std::string ImageFileBytes(std::string_view data);

// The data bytes of an image file: as many as the header counts and the file holds, never
// more than `maxBytes`. A file too short for the header or without the marker throws
// BadFileMode (54); other errors as SkyError.
std::string ReadImageFile(const std::filesystem::path& path, size_t maxBytes);

// Writes a 16-bit little-endian word at byte `offset` of an existing file and syncs it.
void WriteWordAt(const std::filesystem::path& path, int64_t offset, int16_t word);

// The file's length in bytes, creating it empty when it does not exist.
int64_t OpenAndMeasure(const std::filesystem::path& path);

}  // namespace skyplot
