// What lumetta-qr writes besides picture files: the symbol as 0/1 rows or as terminal half
// blocks, and the one-line messages for the library's faults.
#pragma once

#include <exception>
#include <string>

#include "lumetta/encode.h"

namespace lumetta::cli {

// "the text is too long ...": the level's capacity at version 40, in bytes.
std::string tooLongMessage(const TextTooLong& error);

// A fault met while encoding or painting, as one English line: a text too long for the
// level, a failed allocation ("out of memory"), or any other of the encoder module's
// faults, whose own report (--verbose) is the error's moduleReport().
std::string encoderFaultMessage(const std::exception& error);

// The encoder module's own report of error, when it has one; empty otherwise.
std::string moduleReport(const std::exception& error);

// One line per symbol row, '1' dark and '0' light, each line ending in '\n'.
std::string matrixText(const Symbol& symbol);

// Two symbol rows per line in Unicode half blocks with a two-module quiet border.
// Light modules are ink (blocks) and dark modules are blank, so the code reads the right
// way round on a terminal that shows light text on a dark background.
std::string terminalText(const Symbol& symbol);

}  // namespace lumetta::cli
