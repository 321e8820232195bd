// A look as a small JSON object: written with every field, read by a small reader of its
// own (objects, arrays, strings, numbers, true, false, null) that says where the text is
// not JSON and which key holds a wrong value.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "lumetta/error.h"
#include "lumetta/presets.h"

namespace lumetta {
namespace {

// ---- writing ---------------------------------------------------------------------------

std::string hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

template <typename Value, std::size_t N>
std::string_view wordOf(const StyleWord<Value> (&words)[N], Value value) {
    for (const StyleWord<Value>& row : words)
        if (row.value == value) return row.word;
    return words[0].word;
}

// ---- reading ---------------------------------------------------------------------------

struct Json;
using Object = std::vector<std::pair<std::string, Json>>;
using Array = std::vector<Json>;
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> value;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Json document() {
        Json value = parse(0);
        space();
        if (at_ != text_.size()) fail("text after the object");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw InvalidArgument("the style is not JSON: " + what + " at byte " + std::to_string(at_ + 1));
    }
    void space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    Json parse(int depth) {
        if (depth > 16) fail("nested too deeply");
        space();
        if (at_ >= text_.size()) fail("unexpected end");
        const char c = text_[at_];
        if (c == '{') return {object(depth)};
        if (c == '[') return {array(depth)};
        if (c == '"') return {string()};
        if (word("true")) return {true};
        if (word("false")) return {false};
        if (word("null")) return {nullptr};
        return {numberValue()};
    }

    std::shared_ptr<Object> object(int depth) {
        ++at_;
        auto result = std::make_shared<Object>();
        if (take('}')) return result;
        do {
            space();
            if (at_ >= text_.size() || text_[at_] != '"') fail("expected a key");
            std::string key = string();
            expect(':');
            result->emplace_back(std::move(key), parse(depth + 1));
        } while (take(','));
        expect('}');
        return result;
    }

    std::shared_ptr<Array> array(int depth) {
        ++at_;
        auto result = std::make_shared<Array>();
        if (take(']')) return result;
        do result->push_back(parse(depth + 1));
        while (take(','));
        expect(']');
        return result;
    }

    static void utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    char32_t hex4() {
        if (at_ + 4 > text_.size()) fail("a short \\u escape");
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) fail("a bad \\u escape");
        at_ += 4;
        return value;
    }

    std::string string() {
        ++at_;
        std::string out;
        while (true) {
            if (at_ >= text_.size()) fail("an unterminated string");
            const char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) fail("an unterminated string");
            switch (const char e = text_[at_++]) {
                case '"':
                case '\\':
                case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t code = hex4();
                    if (code >= 0xD800 && code < 0xDC00 && word("\\u")) {
                        const char32_t low = hex4();
                        if (low < 0xDC00 || low >= 0xE000) fail("a bad surrogate pair");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xD800 && code < 0xE000) {
                        fail("a lone surrogate");
                    }
                    utf8(out, code);
                    break;
                }
                default: fail("a bad escape");
            }
        }
    }

    double numberValue() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos)
            ++at_;
        double value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
        if (start == at_ || error != std::errc() || end != text_.data() + at_ || !std::isfinite(value)) {
            at_ = start;
            fail("expected a value");
        }
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

[[noreturn]] void wrong(std::string_view key, const std::string& expected) {
    throw InvalidArgument("style " + std::string(key) + ": expected " + expected);
}

bool boolean(std::string_view key, const Json& v) {
    if (const bool* b = std::get_if<bool>(&v.value)) return *b;
    wrong(key, "true or false");
}

double numeric(std::string_view key, const Json& v, double lowest, double highest, const std::string& expected) {
    const double* d = std::get_if<double>(&v.value);
    if (!d || *d < lowest || *d > highest) wrong(key, expected);
    return *d;
}

int integer(std::string_view key, const Json& v, int lowest, int highest) {
    const std::string range = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    const double d = numeric(key, v, lowest, highest, range);
    if (d != std::floor(d)) wrong(key, range);
    return static_cast<int>(d);
}

const std::string& text(std::string_view key, const Json& v, const std::string& expected) {
    if (const std::string* s = std::get_if<std::string>(&v.value)) return *s;
    wrong(key, expected);
}

Colour colour(std::string_view key, const Json& v) {
    const std::string& s = text(key, v, "a colour RRGGBB");
    unsigned value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (s.size() != 6 || error != std::errc() || end != s.data() + s.size() || s[0] == '-' || s[0] == '+')
        wrong(key, "a colour RRGGBB");
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::optional<Colour> optionalColour(std::string_view key, const Json& v) {
    if (std::holds_alternative<std::nullptr_t>(v.value)) return std::nullopt;
    return colour(key, v);
}

template <typename Value, std::size_t N>
Value choice(std::string_view key, const Json& v, const StyleWord<Value> (&words)[N]) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(words[i].word);
    const std::string& s = text(key, v, list);
    for (const StyleWord<Value>& row : words)
        if (row.word == s) return row.value;
    wrong(key, list);
}

Fill fillOf(const Json& v) {
    const auto* object = std::get_if<std::shared_ptr<Object>>(&v.value);
    if (!object) wrong("fill", "an object with kind, angle and stops");
    Fill fill;
    for (const auto& [key, value] : **object) {
        if (key == "kind") {
            fill.kind = choice("fill.kind", value, kFillWords);
        } else if (key == "angle") {
            fill.angle = numeric("fill.angle", value, -1e6, 1e6, "an angle in degrees");
        } else if (key == "stops") {
            const auto* stops = std::get_if<std::shared_ptr<Array>>(&value.value);
            if (!stops) wrong("fill.stops", "a list of colours RRGGBB");
            fill.stops.clear();
            for (const Json& stop : **stops) fill.stops.push_back(colour("fill.stops", stop));
        }
    }
    if (fill.kind == Fill::Kind::Plain) {
        fill.angle = 0;
        fill.stops.clear();
    } else if (fill.stops.size() < 2 || fill.stops.size() > 16) {
        wrong("fill.stops", "2 to 16 colours for a linear or radial fill");
    }
    return fill;
}

}  // namespace

std::string lookToJson(const Look& look) {
    const Style& s = look.style;
    // A quoted word built by appending: GCC 12 at -O3 warns falsely on "\"" + string.
    const auto word = [](std::string_view w) {
        std::string quoted(1, '"');
        quoted += w;
        quoted += '"';
        return quoted;
    };
    const auto optional = [&](const std::optional<Colour>& c) { return c ? word(hex(*c)) : std::string("null"); };
    std::string stops;
    for (const Colour& c : s.fill.stops) stops += (stops.empty() ? "\"" : ", \"") + hex(c) + "\"";
    std::string out = "{\n";
    const auto line = [&](std::string_view key, const std::string& value, bool last = false) {
        out += "  \"" + std::string(key) + "\": " + value + (last ? "\n" : ",\n");
    };
    line("lumetta-style", std::to_string(kLookVersion));
    line("fg", word(hex(look.dark)));
    line("bg", word(hex(look.light)));
    line("gradient", look.gradient ? "true" : "false");
    line("module-shape", word(wordOf(kModuleShapeWords, s.moduleShape)));
    line("module-scale", std::to_string(s.moduleScale));
    line("finder-shape", word(wordOf(kFinderShapeWords, s.finderShape)));
    line("finder-center", word(wordOf(kFinderCenterWords, s.finderCenter)));
    line("alignment", word(wordOf(kAlignmentWords, s.alignmentFollowsFinder)));
    line("fill", "{\"kind\": " + word(wordOf(kFillWords, s.fill.kind)) + ", \"angle\": " + number(s.fill.angle) +
                     ", \"stops\": [" + stops + "]}");
    line("finder-fg", optional(s.finderColour));
    line("finder-center-fg", optional(s.finderCenterColour));
    line("transparent", s.transparent ? "true" : "false");
    line("placed-on", word(hex(s.placedOn)));
    line("frame", word(wordOf(kFrameWords, s.frame.shape)));
    line("caption", quoted(s.frame.caption));
    line("caption-side", word(wordOf(kCaptionSideWords, s.frame.captionSide)));
    line("logo-size", number(s.logo.size * 100));
    line("knockout", s.logo.knockout ? "true" : "false");
    line("knockout-margin", std::to_string(s.logo.margin));
    line("plate", word(wordOf(kPlateWords, s.logo.plate)), true);
    return out + "}\n";
}

Look lookFromJson(std::string_view json) {
    const Json document = Reader(json).document();
    const auto* object = std::get_if<std::shared_ptr<Object>>(&document.value);
    if (!object) throw InvalidArgument("the style is not a JSON object");
    Look look;
    Style& s = look.style;
    for (const auto& [key, v] : **object) {
        if (key == "lumetta-style") {
            const int version = integer(key, v, 1, 1000000);
            if (version > kLookVersion)
                throw InvalidArgument("style lumetta-style: version " + std::to_string(version) +
                                      " is newer than this Lumetta reads (" + std::to_string(kLookVersion) + ")");
        } else if (key == "fg") {
            look.dark = colour(key, v);
        } else if (key == "bg") {
            look.light = colour(key, v);
        } else if (key == "gradient") {
            look.gradient = boolean(key, v);
        } else if (key == "module-shape") {
            s.moduleShape = choice(key, v, kModuleShapeWords);
        } else if (key == "module-scale") {
            s.moduleScale = integer(key, v, kMinModuleScale, kMaxModuleScale);
        } else if (key == "finder-shape") {
            s.finderShape = choice(key, v, kFinderShapeWords);
        } else if (key == "finder-center") {
            s.finderCenter = choice(key, v, kFinderCenterWords);
        } else if (key == "alignment") {
            s.alignmentFollowsFinder = choice(key, v, kAlignmentWords);
        } else if (key == "fill") {
            s.fill = fillOf(v);
        } else if (key == "finder-fg") {
            s.finderColour = optionalColour(key, v);
        } else if (key == "finder-center-fg") {
            s.finderCenterColour = optionalColour(key, v);
        } else if (key == "transparent") {
            s.transparent = boolean(key, v);
        } else if (key == "placed-on") {
            s.placedOn = colour(key, v);
        } else if (key == "frame") {
            s.frame.shape = choice(key, v, kFrameWords);
        } else if (key == "caption") {
            s.frame.caption = text(key, v, "a string");
            for (const char c : s.frame.caption)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    wrong(key, "one line without control characters");
        } else if (key == "caption-side") {
            s.frame.captionSide = choice(key, v, kCaptionSideWords);
        } else if (key == "logo-size") {
            const double percent = numeric(key, v, 0, kMaxLogoSize * 100, "0 (no logo) or 1 to 40 percent");
            if (percent != 0 && percent < kMinLogoSize * 100) wrong(key, "0 (no logo) or 1 to 40 percent");
            s.logo.size = percent / 100;
        } else if (key == "knockout") {
            s.logo.knockout = boolean(key, v);
        } else if (key == "knockout-margin") {
            s.logo.margin = integer(key, v, 0, kMaxKnockoutMargin);
        } else if (key == "plate") {
            s.logo.plate = choice(key, v, kPlateWords);
        }
    }
    if (look.gradient && s.fill.kind != Fill::Kind::Plain)
        throw InvalidArgument("style gradient: the gradient and a linear or radial fill each fill the dark modules");
    if (!s.frame.caption.empty() && s.frame.shape == FrameShape::None)
        throw InvalidArgument("style caption: a caption needs a frame (frame square or rounded)");
    return look;
}

}  // namespace lumetta
