// Writes an image of the 16 text colours as a 4-bit palette PNG.
#pragma once
#include <string>
#include "text_screen.h"

bool WritePng(const std::string& path, const Image& image, std::string* error);
