#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::cli {

namespace {

std::optional<char> parseLevel(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter == 'L' || letter == 'M' || letter == 'Q' || letter == 'H') return letter;
    return std::nullopt;
}

// Decimal digits only, 1..最大图片边长; overflow and signs are rejected.
std::optional<int> parseSize(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > qr::最大图片边长) return std::nullopt;
    return value;
}

ParseResult usageError(std::string message) {
    ParseResult result;
    result.action = ParseResult::Action::UsageError;
    result.error = std::move(message);
    return result;
}

// The options that take a value, by every spelling.
enum class Valued { None, Level, Size, Foreground, Background, Output };

Valued valuedOption(std::string_view name) {
    if (name == "-l" || name == "--level") return Valued::Level;
    if (name == "-s" || name == "--size") return Valued::Size;
    if (name == "--fg") return Valued::Foreground;
    if (name == "--bg") return Valued::Background;
    if (name == "-o" || name == "--output") return Valued::Output;
    return Valued::None;
}

// Applies one option value; returns an error message, empty on success.
std::string applyValue(Valued option, std::string_view name, const std::string& value, Options& options) {
    switch (option) {
        case Valued::Level:
            if (const auto level = parseLevel(value)) {
                options.level = *level;
                return {};
            }
            return "invalid level '" + printable(value) + "' for " + std::string(name) + " (expected L, M, Q or H)";
        case Valued::Size:
            if (const auto size = parseSize(value)) {
                options.size = *size;
                return {};
            }
            return "invalid size '" + printable(value) + "' for " + std::string(name) + " (expected 1 to " +
                   std::to_string(qr::最大图片边长) + ")";
        case Valued::Foreground:
        case Valued::Background: {
            Colour colour;
            if (!parseColour(value, colour))
                return "invalid colour '" + printable(value) + "' for " + std::string(name) + " (expected RRGGBB)";
            (option == Valued::Foreground ? options.foreground : options.background) = colour;
            return {};
        }
        case Valued::Output:
            if (value.empty()) return "empty file name for " + std::string(name);
            if (const auto format = picture::formatForPath(value)) {
                options.outputPath = value;
                options.outputFormat = *format;
                return {};
            }
            return "unknown picture type for '" + printable(value) + "' (expected .bmp, .png, .jpg, .jpeg or .svg)";
        case Valued::None: break;
    }
    return "internal error: option without a value";
}

}  // namespace

bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return false;
    const auto component = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
    colour = Colour{component(0), component(2), component(4)};
    return true;
}

int colourValue(const Colour& colour) { return qr::合成颜色(colour.red, colour.green, colour.blue); }

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls arrive as UTF-8: 0xC2 followed by 0x80..0x9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                shown += "\\u00";
                shown += kHex[next >> 4];
                shown += kHex[next & 0xF];
                ++i;
                continue;
            }
        }
        if (byte >= 0x20 && byte != 0x7F) {
            shown += static_cast<char>(byte);
            continue;
        }
        switch (byte) {
            case '\n': shown += "\\n"; break;
            case '\r': shown += "\\r"; break;
            case '\t': shown += "\\t"; break;
            default:
                shown += "\\x";
                shown += kHex[byte >> 4];
                shown += kHex[byte & 0xF];
        }
    }
    return shown;
}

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
            error = applyValue(option, name, *value, options);
        }
        if (!error.empty()) return usageError(std::move(error));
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
           "Encode TEXT as a QR code symbol and write it as a picture, as 0/1 rows or in the terminal.\n"
           "\n"
           "  TEXT                 the text to encode (UTF-8); \"-\" reads it from standard input,\n"
           "                       dropping one trailing newline\n"
           "  -l, --level L|M|Q|H  error-correction level (default L)\n"
           "  -s, --size PIXELS    picture width and height, 1 to 10000 (default 250)\n"
           "      --fg RRGGBB      dark-module colour (default 000000)\n"
           "      --bg RRGGBB      background colour (default FFFFFF)\n"
           "      --gradient       vertical gradient on the dark modules (none when --fg is 000000)\n"
           "  -o, --output FILE    write the picture: .bmp as the encoder paints it, .png, .jpg/.jpeg,\n"
           "                       .svg (vector: the symbol and its quiet border at PIXELS size);\n"
           "                       written to a temporary file and renamed into place, so a\n"
           "                       failure keeps an older FILE; FILE must not be a folder,\n"
           "                       a FIFO or a device\n"
           "      --matrix         print the symbol to standard output: one line per row,\n"
           "                       1 dark, 0 light, no quiet border\n"
           "      --terminal       draw the symbol in the terminal with Unicode half blocks, quiet\n"
           "                       border included; light modules are drawn as blocks, for a\n"
           "                       terminal with light text on a dark background\n"
           "  -h, --help           show this help\n"
           "      --version        show the version\n"
           "\n"
           "With neither -o nor --matrix the symbol is drawn in the terminal. \"--\" ends the options,\n"
           "so a TEXT may start with \"-\".\n"
           "Exit status: 0 success; 1 encoder fault (such as a TEXT too long for the level),\n"
           "unreadable standard input or unwritable output; 2 usage error (including a TEXT\n"
           "that is not UTF-8 or has a character with no GB18030 form).\n";
}

}  // namespace lumetta::cli
