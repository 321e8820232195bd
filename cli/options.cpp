#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/style_option.h"
#include "cli/unicode.h"

namespace lumetta::cli {

namespace {

// The length test comes first, so text[0] exists and a longer value such as "LQ" is refused
// instead of being read as L.
std::optional<Level> parseLevel(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    return levelForLetter(text[0]);
}

// Decimal digits only, 1..最大图片边长; overflow and signs are rejected.
std::optional<int> parseSize(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kMaxPictureSide) return std::nullopt;
    return value;
}

// Words joined as a list: "a, b or c".
std::string listed(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return list;
}

// Words with between each two: "a|b|c".
std::string joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : std::string(between)) + word;
    return text;
}

// Every format's extensions ("jpg", "jpeg", "png", ...), or each one's first, after prefix.
std::vector<std::string> extensions(std::string_view prefix, bool every) {
    std::vector<std::string> words;
    for (const picture::FormatRow& row : picture::formats())
        for (std::size_t i = 0; i < (every ? row.extensions.size() : 1); ++i)
            if (!row.extensions[i].empty()) words.push_back(std::string(prefix) + std::string(row.extensions[i]));
    return words;
}

// The names of the formats written from pixel rows ("JPEG", "PNG", "BMP").
std::vector<std::string> rasterNames() {
    std::vector<std::string> names;
    for (const picture::FormatRow& row : picture::formats())
        if (row.drawing == picture::Drawing::Raster) names.emplace_back(row.name);
    return names;
}

// The style's words on the command line, as the face names them.
template <typename Shape>
using ShapeWord = StyleWord<Shape>;
constexpr const auto& kModuleShapes = kModuleShapeWords;
constexpr const auto& kFinderShapes = kFinderShapeWords;
constexpr const auto& kFinderCenters = kFinderCenterWords;
constexpr const auto& kAlignments = kAlignmentWords;

// The shape a word names in table, or the error naming the words it takes.
template <typename Shape, std::size_t N>
std::string applyShape(const ShapeWord<Shape> (&table)[N], std::string_view name, const std::string& value,
                       Shape& shape) {
    std::vector<std::string> words;
    for (const ShapeWord<Shape>& row : table) {
        if (row.word == value) {
            shape = row.value;
            return {};
        }
        words.emplace_back(row.word);
    }
    return "invalid shape '" + printable(value) + "' for " + std::string(name) + " (expected " + listed(words) + ")";
}

template <typename Shape, std::size_t N>
std::string shapeWords(const ShapeWord<Shape> (&table)[N]) {
    std::vector<std::string> words;
    for (const ShapeWord<Shape>& row : table) words.emplace_back(row.word);
    return joined(words, "|");
}

// Starts from a fresh ParseResult, so options gathered before the mistake are dropped.
ParseResult usageError(std::string message) {
    ParseResult result;
    result.action = ParseResult::Action::UsageError;
    result.error = std::move(message);
    return result;
}

// The options that take a value, by every spelling.
enum class Valued {
    None,
    Level,
    Size,
    Foreground,
    Background,
    Output,
    Batch,
    Folder,
    Format,
    Margin,
    Dpi,
    SymbolVersion,
    Mask,
    Fill,
    PlacedOn,
    Split,
    FinderColour,
    FinderCenterColour,
    ModuleShape,
    ModuleScale,
    FinderShape,
    FinderCenter,
    Alignment,
    Frame,
    Caption,
    CaptionSide,
    Logo,
    LogoSize,
    Style,
    StyleExport
};

// Decimal digits only, lowest..highest; signs, spaces and overflow are rejected.
std::optional<int> parseNumber(std::string_view text, int lowest, int highest) {
    int number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || failure != std::errc() ||
        end != text.data() + text.size() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// The frame shapes and caption sides by name, as the face names them.
constexpr const auto& kFrameNames = kFrameWords;
constexpr const auto& kCaptionSideNames = kCaptionSideWords;

template <typename Row>
std::vector<std::string> namesOf(const Row& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.emplace_back(row.word);
    return names;
}

// What the options of one call said beyond their values: which were given.
struct Given {
    bool format = false;
    bool frame = false;
    bool logoSize = false;
};

Valued valuedOption(std::string_view name) {
    if (name == "-l" || name == "--level") return Valued::Level;
    if (name == "-s" || name == "--size") return Valued::Size;
    if (name == "--fg") return Valued::Foreground;
    if (name == "--bg") return Valued::Background;
    if (name == "-o" || name == "--output") return Valued::Output;
    if (name == "--batch") return Valued::Batch;
    if (name == "--outdir") return Valued::Folder;
    if (name == "--format") return Valued::Format;
    if (name == "--margin") return Valued::Margin;
    if (name == "--dpi") return Valued::Dpi;
    if (name == "--symbol-version") return Valued::SymbolVersion;
    if (name == "--mask") return Valued::Mask;
    if (name == "--split") return Valued::Split;
    if (name == "--fill") return Valued::Fill;
    if (name == "--placed-on") return Valued::PlacedOn;
    if (name == "--finder-fg") return Valued::FinderColour;
    if (name == "--finder-center-fg") return Valued::FinderCenterColour;
    if (name == "--module-shape") return Valued::ModuleShape;
    if (name == "--module-scale") return Valued::ModuleScale;
    if (name == "--finder-shape") return Valued::FinderShape;
    if (name == "--finder-center") return Valued::FinderCenter;
    if (name == "--alignment") return Valued::Alignment;
    if (name == "--frame") return Valued::Frame;
    if (name == "--caption") return Valued::Caption;
    if (name == "--caption-side") return Valued::CaptionSide;
    if (name == "--logo") return Valued::Logo;
    if (name == "--logo-size") return Valued::LogoSize;
    if (name == "--style") return Valued::Style;
    if (name == "--style-export") return Valued::StyleExport;
    return Valued::None;
}

// Applies one option value; returns an error message, empty on success.
std::string applyValue(Valued option, std::string_view name, const std::string& value, Options& options, Given& given) {
    switch (option) {
        case Valued::Level:
            if (const auto level = parseLevel(value)) {
                options.level = *level;
                options.levelGiven = true;
                return {};
            }
            return "invalid level '" + printable(value) + "' for " + std::string(name) + " (expected L, M, Q or H)";
        case Valued::Size:
            if (const auto size = parseSize(value)) {
                options.size = *size;
                return {};
            }
            return "invalid size '" + printable(value) + "' for " + std::string(name) + " (expected 1 to " +
                   std::to_string(kMaxPictureSide) + ")";
        case Valued::Foreground:
        case Valued::Background:
        case Valued::PlacedOn:
        case Valued::FinderColour:
        case Valued::FinderCenterColour: {
            Colour colour;
            if (!parseColour(value, colour))
                return "invalid colour '" + printable(value) + "' for " + std::string(name) + " (expected RRGGBB)";
            switch (option) {
                case Valued::Foreground: options.foreground = colour; break;
                case Valued::Background: options.background = colour; break;
                case Valued::PlacedOn: options.placedOn = colour; break;
                case Valued::FinderColour: options.finderColour = colour; break;
                default: options.finderCenterColour = colour; break;
            }
            return {};
        }
        case Valued::Fill:
            if (parseFill(value, options.fill)) return {};
            return "invalid fill '" + printable(value) + "' for " + std::string(name) +
                   " (expected linear:ANGLE:RRGGBB,RRGGBB[,...] or radial:RRGGBB,RRGGBB[,...], 2 to " +
                   std::to_string(最多填充色) + " colours)";
        case Valued::Output:
            if (value.empty()) return "empty file name for " + std::string(name);
            if (const auto format = picture::formatForPath(value)) {
                options.outputPath = value;
                options.outputFormat = *format;
                return {};
            }
            return "unknown picture type for '" + printable(value) + "' (expected " + listed(extensions(".", true)) +
                   ")";
        case Valued::Batch:
            if (value.empty()) return "empty file name for " + std::string(name);
            options.batchPath = value;
            return {};
        case Valued::Folder:
            if (value.empty()) return "empty folder name for " + std::string(name);
            options.outputFolder = value;
            return {};
        case Valued::Format:
            if (const auto format = picture::formatForExtension(value)) {
                options.outputFormat = *format;
                given.format = true;
                return {};
            }
            return "unknown picture type '" + printable(value) + "' for " + std::string(name) + " (expected " +
                   listed(extensions("", false)) + ")";
        case Valued::Logo:
            if (value.empty()) return "empty file name for " + std::string(name);
            options.logoPath = value;
            return {};
        case Valued::Margin:
        case Valued::Dpi:
        case Valued::LogoSize: {
            // Digits only: the quiet modules on every side (as qrencode takes it), dots
            // per inch, or the logo's percent of the symbol's side.
            const bool margin = option == Valued::Margin;
            const bool logo = option == Valued::LogoSize;
            const int lowest = margin ? 0 : logo ? 最小标志大小 : 1;
            const int highest = margin ? 最大边距 : logo ? 最大标志大小 : 最大DPI;
            if (const auto number = parseNumber(value, lowest, highest)) {
                (margin ? options.margin : logo ? options.logoSize : options.dpi) = *number;
                return {};
            }
            return std::string(margin ? "invalid margin '"
                               : logo ? "invalid logo size '"
                                      : "invalid resolution '") +
                   printable(value) + "' for " + std::string(name) + " (expected " + std::to_string(lowest) + " to " +
                   std::to_string(highest) + ")";
        }
        case Valued::SymbolVersion:
            if (const auto version = parseNumber(value, 1, 40)) {
                options.symbolVersion = *version;
                return {};
            }
            return "invalid version '" + printable(value) + "' for " + std::string(name) + " (expected 1 to 40)";
        case Valued::Mask:
            if (const auto mask = parseNumber(value, 0, 7)) {
                options.mask = *mask;
                return {};
            }
            return "invalid mask '" + printable(value) + "' for " + std::string(name) + " (expected 0 to 7)";
        case Valued::Split:
            if (value == "auto") {
                options.split = 0;
                return {};
            }
            if (const auto parts = parseNumber(value, 2, kMostSequenceParts)) {
                options.split = *parts;
                return {};
            }
            return "invalid count '" + printable(value) + "' for " + std::string(name) + " (expected 2 to " +
                   std::to_string(kMostSequenceParts) + " or auto)";
        case Valued::ModuleShape: return applyShape(kModuleShapes, name, value, options.style.moduleShape);
        case Valued::FinderShape: return applyShape(kFinderShapes, name, value, options.style.finderShape);
        case Valued::FinderCenter: return applyShape(kFinderCenters, name, value, options.style.finderCenter);
        case Valued::Alignment: return applyShape(kAlignments, name, value, options.style.alignmentFollowsFinder);
        case Valued::ModuleScale: {
            int percent = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), percent);
            if (!value.empty() && std::isdigit(static_cast<unsigned char>(value[0])) && failure == std::errc() &&
                end == value.data() + value.size() && percent >= kMinModuleScale && percent <= kMaxModuleScale) {
                options.style.moduleScale = percent;
                return {};
            }
            return "invalid module scale '" + printable(value) + "' for " + std::string(name) + " (expected " +
                   std::to_string(kMinModuleScale) + " to " + std::to_string(kMaxModuleScale) + " percent)";
        }
        case Valued::Frame:
            for (const auto& row : kFrameNames)
                if (value == row.word) {
                    options.frame.shape = row.value;
                    given.frame = true;
                    return {};
                }
            return "invalid frame '" + printable(value) + "' for " + std::string(name) + " (expected " +
                   listed(namesOf(kFrameNames)) + ")";
        case Valued::CaptionSide:
            for (const auto& row : kCaptionSideNames)
                if (value == row.word) {
                    options.frame.captionSide = row.value;
                    return {};
                }
            return "invalid caption side '" + printable(value) + "' for " + std::string(name) + " (expected " +
                   listed(namesOf(kCaptionSideNames)) + ")";
        case Valued::Caption:
            // One line of UTF-8: a control character would draw nothing.
            for (std::size_t at = 0; at < value.size();) {
                const Decoded character = decodeUtf8(value, at);
                if (character.length == 0) return "the caption for " + std::string(name) + " is not UTF-8";
                if (character.value < 0x20 || character.value == 0x7F ||
                    (character.value >= 0x80 && character.value <= 0x9F))
                    return "the caption for " + std::string(name) + " holds a control character: '" + printable(value) +
                           "'";
                at += character.length;
            }
            options.frame.caption = value;
            return {};
        case Valued::Style: return applyStyle(value, options);
        case Valued::StyleExport:
            if (value.empty()) return "empty file name for " + std::string(name);
            options.styleExportPath = value;
            return {};
        case Valued::None: break;
    }
    return "internal error: option without a value";
}

}  // namespace

// Exactly six hex digits, in either case and with no leading "#". On false, colour is left
// untouched.
bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return false;
    // The digit test above keeps stoi from throwing and from accepting spaces, signs or "0x". For
    // "1E90FF" the pairs at 0, 2 and 4 give 30, 144 and 255.
    const auto component = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    colour = Colour{component(0), component(2), component(4)};
    return true;
}

bool parseFill(const std::string& text, Fill& fill) {
    Fill parsed;
    std::string_view rest = text;
    if (rest.starts_with("linear:")) {
        parsed.kind = Fill::Kind::Linear;
        rest.remove_prefix(7);
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        const std::string_view angle = rest.substr(0, colon);
        // A plain decimal number: from_chars takes no "+", no spaces, no "inf" once checked.
        const auto [end, error] = std::from_chars(angle.data(), angle.data() + angle.size(), parsed.angle);
        if (error != std::errc() || end != angle.data() + angle.size() || !std::isfinite(parsed.angle) ||
            std::abs(parsed.angle) > 1e6)
            return false;
        rest.remove_prefix(colon + 1);
    } else if (rest.starts_with("radial:")) {
        parsed.kind = Fill::Kind::Radial;
        rest.remove_prefix(7);
    } else {
        return false;
    }
    while (true) {
        const std::size_t comma = rest.find(',');
        Colour colour;
        if (!parseColour(std::string(rest.substr(0, comma)), colour)) return false;
        parsed.stops.push_back(colour);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parsed.stops.size() < 2 || parsed.stops.size() > 最多填充色) return false;
    fill = std::move(parsed);
    return true;
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded character = decodeUtf8(text, i);
        const char32_t value = character.value;
        // Bytes that are not UTF-8 stay as they are; so does every visible character.
        if (character.length == 0 ||
            (value >= 0x20 && value != 0x7F && !(value >= 0x80 && value <= 0x9F) && !formatCharacter(value))) {
            const std::size_t length = std::max<std::size_t>(character.length, 1);
            shown.append(text, i, length);
            i += length;
            continue;
        }
        i += character.length;
        switch (value) {
            case '\n': shown += "\\n"; continue;
            case '\r': shown += "\\r"; continue;
            case '\t': shown += "\\t"; continue;
            default: break;
        }
        // C0 controls and DEL as \x1b; C1 controls and the invisible format characters
        // (bidirectional overrides, zero-width characters) as \u0085, \u202e, \U000e0041.
        const int digits = value < 0x80 ? 2 : value < 0x10000 ? 4 : 8;
        shown += value < 0x80 ? "\\x" : value < 0x10000 ? "\\u" : "\\U";
        for (int digit = digits - 1; digit >= 0; --digit) shown += kHex[value >> (4 * digit) & 0xF];
    }
    return shown;
}

// Removes one line end, LF or CR LF, and no more: "a\r\n" becomes "a" and "a\n\n" becomes "a\n". A
// CR with no LF after it is part of the text and stays.
std::string stripOneNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
    }
    return text;
}

ParseResult parseArguments(const std::vector<std::string>& arguments) {
    ParseResult result;
    result.action = ParseResult::Action::Run;
    Options& options = result.options;
    std::optional<std::string> text;
    bool optionsEnded = false;
    Given given;

    const auto takeText = [&](const std::string& argument) -> std::string {
        if (text) return "unexpected extra argument '" + printable(argument) + "' (only one TEXT is encoded)";
        text = argument;
        return {};
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string error;
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            error = takeText(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            result.action = ParseResult::Action::Help;
            return result;
        } else if (argument == "--version") {
            result.action = ParseResult::Action::Version;
            return result;
        } else if (argument == "--gradient") {
            options.gradient = true;
        } else if (argument == "--matrix") {
            options.matrix = true;
        } else if (argument == "--terminal") {
            options.terminal = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--fix") {
            options.fix = true;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument == "--eci") {
            options.eci = true;
        } else if (argument == "--optimize") {
            options.optimize = true;
        } else if (argument == "--kanji") {
            options.kanji = true;
        } else if (argument == "--boost") {
            options.boost = true;
        } else if (argument == "--micro") {
            options.micro = true;
        } else if (argument == "--sync") {
            options.sync = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--transparent") {
            options.transparent = true;
        } else if (argument == "--knockout") {
            options.knockout = true;
        } else {
            // A valued option: "--name value", "--name=value", "-x value" or "-xvalue".
            std::string name = argument;
            std::optional<std::string> value;
            if (argument.starts_with("--")) {
                if (const auto equals = argument.find('='); equals != std::string::npos) {
                    name = argument.substr(0, equals);
                    value = argument.substr(equals + 1);
                }
            } else if (argument.size() > 2) {
                name = argument.substr(0, 2);
                value = argument.substr(2);
            }
            const Valued option = valuedOption(name);
            if (option == Valued::None) return usageError("unknown option '" + printable(argument) + "'");
            if (!value) {
                if (i + 1 >= arguments.size()) return usageError("option " + name + " needs a value");
                value = arguments[++i];
            }
            if (option == Valued::LogoSize) given.logoSize = true;
            error = applyValue(option, name, *value, options, given);
        }
        if (!error.empty()) return usageError(std::move(error));
    }

    if (options.gradient && options.fill.kind != Fill::Kind::Plain)
        return usageError("--gradient and --fill each fill the dark modules: give one of them");
    if (options.micro && options.eci) return usageError("--micro and --eci do not go together: Micro QR has no ECI");
    if (options.micro && (options.symbolVersion || options.mask || options.boost))
        return usageError("--symbol-version, --mask and --boost are for QR codes, not with --micro");
    if (options.micro && options.split)
        return usageError("--split is for QR codes, not with --micro: Micro QR has no Structured Append");
    if (options.fix && options.split) return usageError("--fix applies to one picture, not to the symbols of --split");
    if (!options.frame.caption.empty() && options.frame.shape == FrameShape::None) {
        if (given.frame)
            return usageError("--caption is drawn in the frame's band: it needs --frame square or rounded");
        options.frame.shape = FrameShape::Square;
    }
    const bool logoGiven = !options.logoPath.empty() || options.knockout;
    if (given.logoSize && !logoGiven)
        return usageError("--logo-size sizes the logo: it needs --logo FILE or --knockout");
    if (logoGiven && options.batchPath.empty() && options.outputPath.empty())
        return usageError("--logo and --knockout draw into a picture: they need -o FILE or --batch");
    if (options.fix && (!options.check || options.outputPath.empty()))
        return usageError("--fix repairs the picture --check reads: it needs --check and -o FILE");
    if (!options.batchPath.empty()) {
        if (text) return usageError("--batch takes its texts from FILE, not '" + printable(*text) + "'");
        if (options.outputFolder.empty()) return usageError("--batch needs --outdir DIR");
        if (!options.outputPath.empty() || options.matrix || options.terminal)
            return usageError("--batch writes pictures into --outdir; -o, --matrix and --terminal do not apply");
        if (!given.format) options.outputFormat = ImageFormat::Png;
        return result;
    }
    if (!options.outputFolder.empty() || given.format)
        return usageError("--outdir and --format are for --batch (-o takes the format from its extension)");
    if (options.force && options.outputPath.empty())
        return usageError("--force replaces a file: it needs -o FILE or --batch");
    if (!text && !options.styleExportPath.empty() && options.outputPath.empty() && !options.check) {
        options.styleOnly = true;
        return result;
    }
    if (!text) return usageError("missing TEXT to encode");
    if (*text == "-") {
        options.textFromStdin = true;
    } else {
        options.text = std::move(*text);
    }
    if (options.outputPath.empty() && !options.matrix) options.terminal = true;
    return result;
}

std::string usageText() {
    return "Usage: lumetta-qr [OPTIONS] [--] TEXT\n"
           "       lumetta-qr [OPTIONS] --batch FILE --outdir DIR\n"
           "Encode TEXT as a QR code symbol and write it as a picture, as 0/1 rows or in the terminal;\n"
           "or encode every line of FILE into a picture of its own in DIR.\n"
           "\n"
           "  TEXT                 the text to encode (UTF-8); \"-\" reads it from standard input,\n"
           "                       dropping one trailing newline\n"
           "  -l, --level L|M|Q|H  error-correction level (default L)\n"
           "  -s, --size PIXELS    picture width and height, 1 to 10000 (default 250)\n"
           "      --fg RRGGBB      dark-module colour (default 000000)\n"
           "      --bg RRGGBB      background colour (default FFFFFF)\n"
           "      --gradient       vertical gradient on the dark modules (none when --fg is 000000)\n"
           "      --fill linear:ANGLE:RRGGBB,RRGGBB[,...]\n"
           "      --fill radial:RRGGBB,RRGGBB[,...]\n"
           "                       fill the dark modules with a gradient of 2 to 16 colours across\n"
           "                       the symbol, in place of --fg: linear at ANGLE degrees (0 left to\n"
           "                       right, 90 top to bottom, 45 top-left to bottom-right) or radial\n"
           "                       from the centre (the first colour) to the corners (the last)\n"
           "      --transparent    no background: a PNG holds it as alpha, an SVG draws none; JPEG\n"
           "                       and BMP cannot (a warning says so) and use --bg\n"
           "      --placed-on RRGGBB  the colour a transparent picture will lie on, which --check\n"
           "                       reads it over (default FFFFFF)\n"
           "      --finder-fg RRGGBB  the three finder patterns' outer rings in a colour of their own\n"
           "                       (and the alignment patterns' rings; default the dark colour)\n"
           "      --finder-center-fg RRGGBB  the finder patterns' centres in a colour of their own\n"
           "                       (and the alignment patterns' centres)\n"
           "      --margin N       quiet border of N light modules on every side of the picture,\n"
           "                       0 to 100 (default 2; the standard asks for 4)\n"
           "      --dpi N          record N dots per inch in a " +
           listed(rasterNames()) +
           " file, so that office\n"
           "                       programs print it at PIXELS / N inches; --check then warns\n"
           "                       when a module would print narrower than 0.25 mm\n"
           "      --module-shape " +
           shapeWords(kModuleShapes) +
           "\n"
           "                       the dark modules' shape (default square): dots, rounded squares,\n"
           "                       neighbours joined with rounded outer corners, or runs along a\n"
           "                       row or a column joined into bars\n"
           "      --module-scale PERCENT\n"
           "                       a module's side, a dot's diameter or a bar's thickness, 50 to\n"
           "                       100 percent of the module (default 100; connected ignores it)\n"
           "      --finder-shape " +
           shapeWords(kFinderShapes) +
           "\n"
           "                       the finder patterns' outer ring, drawn whole (default square)\n"
           "      --finder-center " +
           shapeWords(kFinderCenters) +
           "\n"
           "                       the finder patterns' 3 x 3 centre (default square)\n"
           "      --alignment " +
           shapeWords(kAlignments) +
           "\n"
           "                       draw the alignment patterns as small finders in the finder's\n"
           "                       shapes (default), or module by module in the module shape\n"
           "      --frame " +
           joined(namesOf(kFrameNames), "|") +
           "\n"
           "                       a frame in the dark colour around the code (default none); the\n"
           "                       code keeps its PIXELS and the frame adds u = PIXELS / 40 (at\n"
           "                       least 1) of gap and u of line on every side: PIXELS + 4u a side\n"
           "      --caption TEXT   a line of TEXT in the background colour on a band in the dark\n"
           "                       colour (the square frame unless --frame says otherwise); the band\n"
           "                       adds u + max(8, PIXELS / 9) to the height; a TEXT too long is set\n"
           "                       smaller, down to half size, then cut with \"…\"\n"
           "      --caption-side " +
           joined(namesOf(kCaptionSideNames), "|") +
           "\n"
           "                       where the caption's band goes (default below)\n"
           "      --logo FILE      draw a PNG (its transparency kept), JPEG or BMP picture in the\n"
           "                       middle of the code; a FILE that cannot be read ends the run\n"
           "                       (exit 1) before anything is written\n"
           "      --logo-size PERCENT\n"
           "                       the logo's side in percent of the symbol's side, 1 to 40\n"
           "                       (default 20)\n"
           "      --knockout       clear the modules under the logo and one module around it, so\n"
           "                       that no module shows half hidden (also without --logo: the\n"
           "                       place is left light for a logo added later)\n"
           "      --style NAME|FILE  a whole look: a built-in one (" +
           presetNames() +
           ")\n"
           "                       or a JSON file (as --style-export writes); it sets the colours,\n"
           "                       shapes, fill, finder colours, transparency, frame and knock-out,\n"
           "                       and the options after it change what it set\n"
           "      --style-export FILE  write the look these options draw to FILE as JSON (without\n"
           "                       TEXT, -o, --check or --batch nothing else is done)\n"
           "  -o, --output FILE    write the picture in the format its extension names,\n"
           "                       " +
           listed(extensions(".", true)) +
           "; .bmp as the encoder\n"
           "                       paints it, .svg a vector (the symbol and its quiet border at\n"
           "                       PIXELS size); written to a temporary file and renamed into\n"
           "                       place, so a failure keeps an older FILE; FILE must not be a\n"
           "                       folder, a FIFO or a device; a FILE you could not write is kept\n"
           "                       unless --force\n"
           "      --matrix         print the symbol to standard output: one line per row,\n"
           "                       1 dark, 0 light, no quiet border\n"
           "      --terminal       draw the symbol in the terminal with Unicode half blocks, quiet\n"
           "                       border included; light modules are drawn as blocks, for a\n"
           "                       terminal with light text on a dark background\n"
           "      --eci            declare the text UTF-8 with an ECI designator before the byte\n"
           "                       segment, so readers that would guess Shift JIS read it right\n"
           "      --optimize       split the text into numeric, alphanumeric and byte segments\n"
           "                       with the fewest bits, often a smaller symbol for a mixed text\n"
           "                       (a URL with a long number, Chinese with ASCII); with --eci the\n"
           "                       designator goes once in front of the data\n"
           "      --kanji          let --optimize use Kanji mode (13 bits a character) where it\n"
           "                       saves bits; implies --optimize. Many Chinese characters have a\n"
           "                       Kanji form too, but some phone readers (WeChat's) show a\n"
           "                       Chinese text in Kanji mode garbled\n"
           "      --symbol-version N  exactly version N, 1 to 40 (17 + 4N modules a side), instead\n"
           "                       of the smallest that holds the text; a text that does not fit\n"
           "                       version N at the level is refused with what it holds\n"
           "      --mask N         data mask N, 0 to 7, instead of the one with the lowest penalty\n"
           "      --boost          raise the level to the highest (up to H) at which the text still\n"
           "                       fits the same version\n"
           "      --micro          make a Micro QR symbol (M1 to M4, 11 to 17 modules a side, one\n"
           "                       finder), the smallest that holds TEXT at the level: L, M or Q\n"
           "                       (Micro QR has no H). Without -l, M1 (up to 5 digits, error\n"
           "                       detection only) is used when TEXT fits it and L from M2 on;\n"
           "                       with -l, M1 is never used. Needs only 2 modules of margin.\n"
           "                       With --optimize or --kanji, the mixed segments in each Micro\n"
           "                       QR version's modes. zbar and many phone cameras do not read\n"
           "                       Micro QR; --check reads it with zxing only, which loses many\n"
           "                       Micro QR views slightly out of focus at 3 pixels a module (a\n"
           "                       Fragile verdict, however the picture is drawn). Not with\n"
           "                       --eci, --symbol-version, --mask or --boost\n"
           "      --split N|auto   a Structured Append sequence of N symbols (2 to 16), or of as few\n"
           "                       as the text needs at the level (auto; one plain symbol when one\n"
           "                       holds it): the text is cut between characters into nearly equal\n"
           "                       parts, all in the smallest version that holds the largest; -o\n"
           "                       NAME.png writes NAME-1-of-3.png, NAME-2-of-3.png, ..., a batch\n"
           "                       each line so; --matrix and --terminal print the parts in order\n"
           "      --check          read back what was written and compare it with the text: a PNG,\n"
           "                       JPEG or BMP file is read from disk; for SVG the exact pixel rows\n"
           "                       it was drawn from are read; --matrix and --terminal output is\n"
           "                       read as the symbol rendered at 4 pixels a module. A picture that\n"
           "                       does not read back exits 3 with the reason; a fragile one (lost\n"
           "                       from a distance, out of focus, ...) prints a warning and exits 0.\n"
           "                       When it is not good, changes of level, size, colours, gradient,\n"
           "                       ECI, knock-out and logo size are tried and the first that reads\n"
           "                       well is named\n"
           "      --fix            with --check and -o: write the picture again with that change\n"
           "                       and print what changed (\"fixed: -l Q -s 400\")\n"
           "      --sync           make new files durable before exiting (a file that replaces an\n"
           "                       older one is always synced before the rename)\n"
           "      --verbose        add the encoder module's own report to an encoder fault\n"
           "\n"
           "Batch:\n"
           "      --batch FILE     one code per line of FILE (\"-\": standard input). A line is\n"
           "                       NAME<TAB>TEXT, or just TEXT, named by its line number padded\n"
           "                       with zeros to the width of the last one; blank lines are skipped\n"
           "      --outdir DIR     where the pictures go, as DIR/NAME.png (created if missing);\n"
           "                       nothing is written outside DIR\n"
           "      --format " +
           joined(extensions("", false), "|") +
           "   picture type of a batch (default png)\n"
           "      --force          replace existing files (otherwise such a line fails), also\n"
           "                       read-only ones\n"
           "                       The other options apply to every line; every core is used. A bad\n"
           "                       line (text not UTF-8 or too long for version 40; a name that is\n"
           "                       empty, \".\", \"..\", holds \"/\" or a control character, or was used\n"
           "                       before) is reported with its number and skipped; the rest are\n"
           "                       written. A progress bar is shown when standard error is a\n"
           "                       terminal, then a one-line summary.\n"
           "\n"
           "  -h, --help           show this help\n"
           "      --version        show the version\n"
           "\n"
           "With neither -o nor --matrix the symbol is drawn in the terminal. \"--\" ends the options,\n"
           "so a TEXT may start with \"-\".\n"
           "Exit status: 0 success (a fragile --check included); 1 encoder fault (such as a TEXT\n"
           "too long for the level), unreadable input, unwritable output, or in a batch any line\n"
           "that failed; 2 usage error (including a TEXT that is not UTF-8); 3 --check found a\n"
           "picture that does not read back to the text.\n";
}

}  // namespace lumetta::cli
