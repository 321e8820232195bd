#include "text/caption_text.h"

#include "text/font_libraries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace lumetta::text {
namespace {

constexpr char32_t kEllipsis = 0x2026;
// The em is the box's height over this: room for the ascent and descent of common fonts.
constexpr double kLineOverEm = 1.25;

std::u32string codePoints(std::string_view utf8) {
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            ++i;
            continue;
        }
        char32_t point = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            point = point << 6 | (c & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            ++i;
            continue;
        }
        if (point >= 0x20 && point != 0x7F) points += point;  // control characters draw nothing
        i += static_cast<std::size_t>(length);
    }
    return points;
}

std::string utf8Of(const std::u32string& points) {
    std::string text;
    for (const char32_t p : points) {
        if (p < 0x80) {
            text += static_cast<char>(p);
        } else if (p < 0x800) {
            text += static_cast<char>(0xC0 | p >> 6);
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            text += static_cast<char>(0xE0 | p >> 12);
            text += static_cast<char>(0x80 | (p >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | p >> 18);
            text += static_cast<char>(0x80 | (p >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (p >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        }
    }
    return text;
}

// The font libraries, loaded the first time a caption is set.
const FontLibraries& libraries() {
    std::string reason;
    const FontLibraries* loaded = fontLibraries(reason);
    if (loaded == nullptr) throw std::runtime_error(reason);
    return *loaded;
}

// fontconfig's configuration, loaded once for the process and kept.
FcConfig* fontConfig() {
    static FcConfig* const config = [] {
        FcConfig* loaded = libraries().initLoadConfigAndFonts();
        if (loaded == nullptr) throw std::runtime_error("fontconfig cannot load its configuration");
        return loaded;
    }();
    return config;
}

using FontFile = std::pair<std::string, int>;  // path and face index

// For each character, the first font of the sans-serif list that has it; characters no
// font has get the list's first font.
std::vector<FontFile> fontsFor(const std::u32string& points) {
    const FontLibraries& fc = libraries();
    FcConfig* config = fontConfig();
    std::unique_ptr<FcCharSet, decltype(fc.charSetDestroy)> wanted(fc.charSetCreate(), fc.charSetDestroy);
    for (const char32_t p : points) fc.charSetAddChar(wanted.get(), static_cast<FcChar32>(p));
    std::unique_ptr<FcPattern, decltype(fc.patternDestroy)> pattern(
        fc.nameParse(reinterpret_cast<const FcChar8*>("sans-serif")), fc.patternDestroy);
    fc.patternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    fc.configSubstitute(config, pattern.get(), FcMatchPattern);
    fc.defaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, decltype(fc.fontSetDestroy)> sorted(
        fc.fontSort(config, pattern.get(), FcFalse, nullptr, &result), fc.fontSetDestroy);
    if (!sorted || sorted->nfont == 0) throw std::runtime_error("fontconfig finds no font");
    const auto fileOf = [&](int i) -> std::optional<FontFile> {
        FcChar8* file = nullptr;
        int index = 0;
        if (fc.patternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
        fc.patternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        return FontFile{reinterpret_cast<const char*>(file), index};
    };
    std::optional<FontFile> first;
    for (int i = 0; i < sorted->nfont && !first; ++i) first = fileOf(i);
    if (!first) throw std::runtime_error("fontconfig finds no font file");
    std::vector<FontFile> fonts;
    for (const char32_t p : points) {
        std::optional<FontFile> chosen;
        for (int i = 0; i < sorted->nfont && !chosen; ++i) {
            FcCharSet* has = nullptr;
            if (fc.patternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                fc.charSetHasChar(has, static_cast<FcChar32>(p)))
                chosen = fileOf(i);
        }
        fonts.push_back(chosen.value_or(*first));
    }
    return fonts;
}

// A FreeType library of its own for one caption (a library is not shared between threads)
// and the faces it opened.
class Fonts {
public:
    Fonts() {
        if (ft_.initFreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        for (auto& [file, face] : faces_) ft_.doneFace(face);
        ft_.doneFreeType(library_);
    }
    FT_Face face(const FontFile& file) {
        if (const auto found = faces_.find(file); found != faces_.end()) return found->second;
        FT_Face face = nullptr;
        if (ft_.newFace(library_, file.first.c_str(), file.second, &face) != 0)
            throw std::runtime_error("FreeType cannot open " + file.first);
        faces_.emplace(file, face);
        return face;
    }

private:
    const FontLibraries& ft_ = libraries();
    FT_Library library_ = nullptr;
    std::map<FontFile, FT_Face> faces_;
};

struct Glyph {
    FT_Face face = nullptr;
    FT_UInt index = 0;
};

// The glyphs' slot after loading glyph at size: unhinted outlines, so that the mask and the
// outline steps are the same shapes at any place.
FT_GlyphSlot load(const Glyph& glyph, double size) {
    const FontLibraries& ft = libraries();
    ft.setCharSize(glyph.face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
    if (ft.loadGlyph(glyph.face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    return glyph.face->glyph;
}

double lineAdvance(const std::vector<Glyph>& glyphs, double size) {
    double total = 0;
    for (const Glyph& glyph : glyphs)
        if (const FT_GlyphSlot slot = load(glyph, size)) total += slot->linearHoriAdvance / 65536.0;
    return total;
}

void spans(int y, int count, const FT_Span* spans, void* user) {
    SetCaption& caption = *static_cast<SetCaption*>(user);
    const int row = caption.height - 1 - y;  // FreeType counts rows upward
    if (row < 0 || row >= caption.height) return;
    for (int i = 0; i < count; ++i) {
        const int start = std::max(0, static_cast<int>(spans[i].x));
        const int end = std::min(caption.width, spans[i].x + static_cast<int>(spans[i].len));
        std::uint8_t* pixels =
            caption.alpha.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(caption.width);
        for (int x = start; x < end; ++x)
            pixels[x] = static_cast<std::uint8_t>(std::min(255, pixels[x] + static_cast<int>(spans[i].coverage)));
    }
}

// Outline steps in the box's pixels from FreeType's 26.6 coordinates counted upward.
struct Steps {
    SetCaption* caption = nullptr;
    bool open = false;
    void add(OutlineStep::Kind kind, std::initializer_list<const FT_Vector*> points) {
        OutlineStep step;
        step.kind = kind;
        int i = 0;
        for (const FT_Vector* p : points) {
            step.x[i] = p->x / 64.0;
            step.y[i] = caption->height - p->y / 64.0;
            ++i;
        }
        caption->outline.push_back(step);
    }
};

int moveTo(const FT_Vector* to, void* user) {
    Steps& steps = *static_cast<Steps*>(user);
    if (steps.open) steps.caption->outline.push_back({OutlineStep::Kind::Close, {}, {}});
    steps.add(OutlineStep::Kind::Move, {to});
    steps.open = true;
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    static_cast<Steps*>(user)->add(OutlineStep::Kind::Line, {to});
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<Steps*>(user)->add(OutlineStep::Kind::Quad, {control, to});
    return 0;
}
int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    static_cast<Steps*>(user)->add(OutlineStep::Kind::Cubic, {control1, control2, to});
    return 0;
}

}  // namespace

SetCaption setCaption(std::string_view utf8, int width, int height) {
    SetCaption caption;
    caption.width = std::max(width, 1);
    caption.height = std::max(height, 1);
    caption.alpha.assign(static_cast<std::size_t>(caption.width) * static_cast<std::size_t>(caption.height), 0);
    std::u32string points = codePoints(utf8);
    caption.shown = utf8Of(points);
    if (points.empty()) return caption;

    // One font lookup for the text and the ellipsis it may need.
    const FontLibraries& ft = libraries();
    const std::vector<FontFile> files = fontsFor(points + kEllipsis);
    Fonts fonts;
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const char32_t p = i < points.size() ? points[i] : kEllipsis;
        const FT_Face face = fonts.face(files[i]);
        const FT_UInt index = ft.getCharIndex(face, p);
        if (index == 0 && i < points.size()) caption.fontMissing = true;
        glyphs.push_back({face, index});
    }
    const Glyph ellipsis = glyphs.back();
    glyphs.pop_back();

    double size = caption.height / kLineOverEm;
    const double full = lineAdvance(glyphs, size);
    if (full > caption.width) {
        const double fitted = size * caption.width / full * 0.999;
        if (fitted >= size / 2) {
            size = fitted;
        } else {
            size /= 2;
            const double mark = lineAdvance({ellipsis}, size);
            std::size_t kept = 0;
            double used = 0;
            while (kept < glyphs.size()) {
                const double next = lineAdvance({glyphs[kept]}, size);
                if (used + next + mark > caption.width) break;
                used += next;
                ++kept;
            }
            glyphs.resize(kept);
            glyphs.push_back(ellipsis);
            points.resize(kept);
            caption.shown = utf8Of(points + kEllipsis);
        }
    }
    caption.pixelSize = size;

    // The line's ascent and descent: the largest of the faces used.
    double ascent = 0, descent = 0;
    for (const Glyph& glyph : glyphs) {
        ft.setCharSize(glyph.face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
        const double scale = size / glyph.face->units_per_EM;
        ascent = std::max(ascent, glyph.face->ascender * scale);
        descent = std::max(descent, -glyph.face->descender * scale);
    }
    const double baseline = (caption.height - (ascent + descent)) / 2 + ascent;  // from the top
    double pen = (caption.width - lineAdvance(glyphs, size)) / 2;

    Steps steps{&caption};
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    for (const Glyph& glyph : glyphs) {
        const FT_GlyphSlot slot = load(glyph, size);
        if (slot == nullptr) continue;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            ft.outlineTranslate(&slot->outline, static_cast<FT_Pos>(std::lround(pen * 64)),
                                static_cast<FT_Pos>(std::lround((caption.height - baseline) * 64)));
            FT_Raster_Params params{};
            params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
            params.gray_spans = spans;
            params.user = &caption;
            params.clip_box = {0, 0, caption.width, caption.height};
            ft.outlineRender(slot->library, &slot->outline, &params);
            ft.outlineDecompose(&slot->outline, &funcs, &steps);
            if (steps.open) caption.outline.push_back({OutlineStep::Kind::Close, {}, {}});
            steps.open = false;
        }
        pen += slot->linearHoriAdvance / 65536.0;
    }
    return caption;
}

}  // namespace lumetta::text
