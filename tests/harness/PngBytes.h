// A PNG file in memory, written by libpng from RGBA pixels: the bytes a test decodes.
#pragma once

#include <cstdint>
#include <vector>

// Empty when libpng cannot write it.
std::vector<uint8_t> pngBytesOf(int width, int height, const std::vector<uint8_t>& rgba);
