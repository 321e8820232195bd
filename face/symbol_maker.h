// What the face's encoding entries share: the checks of a text and its options, the
// module's level record for a Level, and the one place that fills in a Symbol.
#pragma once

#include <optional>
#include <string_view>

#include "lumetta/encode.h"
#include "qr/model/level_mode.h"
#include "qr/model/module.h"

namespace lumetta::face {

// Throws InvalidText for a text that is not UTF-8, InvalidArgument for a version outside
// 1..40 or a mask outside 0..7.
void requireEncodable(std::string_view utf8, const EncodeOptions& options);

const qr::容错级别类& levelRecord(const qr::模块共享数据& 表, Level level);

struct SymbolMaker {
    // Encodes a checked text as encode does, with the Structured Append header of `part`
    // before the segment when given (a part too long for its version is then the module's
    // fault, which the caller has ruled out).
    static Symbol make(std::string_view utf8, Level level, const EncodeOptions& options,
                       std::optional<SequencePart> part);
};

}  // namespace lumetta::face
