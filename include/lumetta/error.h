// Errors of the Lumetta library. Every failure a caller can act on is thrown as one of
// these, all derived from lumetta::Error (itself a std::runtime_error), so one catch
// clause covers them, and each kind is its own type: callers tell them apart by type,
// never by their text. Running out of memory for a picture is OutOfMemory; any other
// failed allocation is std::bad_alloc.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumetta/values.h"

namespace lumetta {

// The level's letter: 'L', 'M', 'Q' or 'H'.
char levelLetter(Level level) noexcept;
// The level a letter names, in either case; empty for any other character.
std::optional<Level> levelForLetter(char letter) noexcept;

// The encoder module's report of a fault, field by field, in Chinese: the class that
// found it, its method (without brackets) and the reason (empty when the module gives
// none, as for a text too long), for a caller that words the report in its own language.
struct ModuleReport {
    std::string className;
    std::string method;
    std::string message;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& what, ModuleReport report);
    // The encoder module's own report of the fault (its class, method and reason, three
    // lines in Chinese) when the fault came from the module; empty otherwise.
    const std::string& moduleReport() const noexcept { return moduleReport_; }
    // The same report by field; empty when the fault did not come from the module.
    const std::optional<ModuleReport>& moduleReportFields() const noexcept { return fields_; }

private:
    std::string moduleReport_;
    std::optional<ModuleReport> fields_;
};

// The text needs more data bytes than the largest symbol (version 40) holds at the level,
// or than the version asked for holds. A lower level, or a text in a denser mode (digits
// only, or upper-case letters, digits and " $%*+-./:"), may fit.
class TextTooLong : public Error {
public:
    TextTooLong(int bytesNeeded, int capacity, Level level, std::optional<ModuleReport> report = {}, int version = 40);
    // Data bytes the text needs in the mode the encoder chose for it (two more with ECI);
    // with EncodeOptions::optimize or kanji, the bits of its best split (headers included)
    // rounded up to bytes.
    int bytesNeeded() const noexcept { return bytesNeeded_; }
    // Data bytes version() holds at level() (with optimize or kanji, its data codewords
    // whole); always < bytesNeeded().
    int capacity() const noexcept { return capacity_; }
    Level level() const noexcept { return level_; }
    // The version whose capacity the text exceeds: 40, or the one asked for.
    int version() const noexcept { return version_; }

private:
    int bytesNeeded_;
    int capacity_;
    Level level_;
    int version_;
};

// No Micro QR symbol holds the text at the level (M4, the largest, is too small), or the
// level is H, which Micro QR does not have. what() names what fits.
class MicroTooLong : public Error {
public:
    MicroTooLong(int bitsNeeded, int capacityBits, Level level, std::vector<Level> levelsThatFit,
                 std::optional<ModuleReport> report = {});
    // Mode indicator, count and data bits the text needs in M4 at level(); 0 for H.
    int bitsNeeded() const noexcept { return bitsNeeded_; }
    // Data bits M4 holds at level(); 0 for H.
    int capacityBits() const noexcept { return capacityBits_; }
    Level level() const noexcept { return level_; }
    // The levels, L first, at which a Micro QR symbol holds the text; empty when only a
    // QR code can.
    const std::vector<Level>& levelsThatFit() const noexcept { return levelsThatFit_; }

private:
    int bitsNeeded_;
    int capacityBits_;
    Level level_;
    std::vector<Level> levelsThatFit_;
};

// The text is not valid UTF-8. (The encoder carries every Unicode character; a character
// it could not carry would be named by codePoint().)
class InvalidText : public Error {
public:
    InvalidText(std::size_t offset, std::optional<char32_t> codePoint);
    // Byte offset into the text of the first sequence that is not UTF-8.
    std::size_t offset() const noexcept { return offset_; }
    // A character that cannot be encoded at offset(); empty when the bytes there are not
    // UTF-8, which is what encode reports.
    std::optional<char32_t> codePoint() const noexcept { return codePoint_; }

private:
    std::size_t offset_;
    std::optional<char32_t> codePoint_;
};

// An argument outside its documented range (a picture size, a margin, a format).
class InvalidArgument : public Error {
public:
    using Error::Error;
};

// The memory for a picture (or the encoder's matrix) could not be had: a large picture
// on a machine short of memory. A smaller picture may fit.
class OutOfMemory : public Error {
public:
    using Error::Error;
};

// Any other fault the encoder module detected; what() and moduleReport() give its report.
// It means a fault in Lumetta rather than in the caller's input.
class EncoderFault : public Error {
public:
    using Error::Error;
};

// A picture file could not be written. what() names the file and the system's reason
// ("No space left on device"); no partial file is left behind.
class WriteError : public Error {
public:
    using Error::Error;
};

}  // namespace lumetta
