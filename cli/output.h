// What lumetta-qr writes: the symbol as 0/1 rows, as terminal half blocks, or a picture file.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "lumetta/encode.h"
#include "qr/core/byte_matrix.h"
#include "qr/pipeline/picture_plan.h"

namespace lumetta::cli {

// "the text is too long ...": the level's capacity at version 40, in bytes.
std::string tooLongMessage(const TextTooLong& error);

// An encoder fault met while encoding utf8Text with options as one English line: a text
// too long for the level, a failed allocation ("out of memory"), or any other of the
// module's faults, whose own report (--verbose) is the exception's what().
std::string encoderFaultMessage(const std::exception& error, std::string_view utf8Text, const Options& options);

// One line per symbol row, '1' dark and '0' light, each line ending in '\n'.
std::string matrixText(const qr::字节矩阵类& symbol);

// Two symbol rows per line in Unicode half blocks with a two-module quiet border.
// Light modules are ink (blocks) and dark modules are blank, so the code reads the right
// way round on a terminal that shows light text on a dark background.
std::string terminalText(const qr::字节矩阵类& symbol);

// Writes the encoder's bitmap file bytes to path as a BMP, PNG or JPEG picture, saved
// safely (see picture/picture.h). Returns an empty text on success, else the reason.
std::string writePicture(const std::vector<std::uint8_t>& bitmap, const std::string& path, ImageFormat format,
                         picture::SaveOptions save = {});

// The options' picture as the encoder draws it: size, margin, colours and gradient.
qr::绘制选项 drawingOptions(const Options& options);

// The plan of the symbol's picture at the options.
qr::图片计划 picturePlan(const qr::字节矩阵类& symbol, const Options& options);

// The symbol as a PNG painted a row at a time (palette indexes, RGB rows beyond 256
// colours), never whole in memory, pixel for pixel the picture the painter gives.
// Returns the error, empty on success.
std::string streamSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                            picture::SaveOptions save = {});

// The SVG picture of the symbol's plan at the options: the dark modules as the vector
// path's shapes in the options' colours; the gradient becomes stops where the painted
// gradient bends.
picture::SvgPicture svgPicture(const qr::字节矩阵类& symbol, const Options& options);

// streamSymbolPng with the options' resolution recorded in the file.
std::string writeSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                           picture::SaveOptions save = {});

}  // namespace lumetta::cli
