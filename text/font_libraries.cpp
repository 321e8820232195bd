#include "text/font_libraries.h"

#include <dlfcn.h>

#include <string>

namespace lumetta::text {
namespace {

// The libraries' file names: the interface FreeType 2 and fontconfig have kept for twenty
// years, which the headers compiled against describe.
constexpr const char* kFontconfigName = "libfontconfig.so.1";
constexpr const char* kFreeTypeName = "libfreetype.so.6";

struct Loaded {
    FontLibraries libraries{};
    std::string failure;  // empty when both libraries and every entry were found
};

void* open(const char* name, std::string& failure) {
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        failure = std::string(name) + " could not be loaded" + (why != nullptr ? std::string(": ") + why : "");
    }
    return handle;
}

template <typename Function>
bool bind(void* handle, const char* library, const char* name, Function& entry, std::string& failure) {
    void* address = ::dlsym(handle, name);
    if (address == nullptr) {
        failure = std::string(library) + " has no " + name;
        return false;
    }
    entry = reinterpret_cast<Function>(address);
    return true;
}

bool bindFontconfig(void* handle, FontLibraries& l, std::string& f) {
    const auto fc = [&](const char* name, auto& entry) { return bind(handle, kFontconfigName, name, entry, f); };
    return fc("FcInitLoadConfigAndFonts", l.initLoadConfigAndFonts) && fc("FcCharSetCreate", l.charSetCreate) &&
           fc("FcCharSetDestroy", l.charSetDestroy) && fc("FcCharSetAddChar", l.charSetAddChar) &&
           fc("FcCharSetHasChar", l.charSetHasChar) && fc("FcNameParse", l.nameParse) &&
           fc("FcPatternDestroy", l.patternDestroy) && fc("FcPatternAddCharSet", l.patternAddCharSet) &&
           fc("FcPatternGetString", l.patternGetString) && fc("FcPatternGetInteger", l.patternGetInteger) &&
           fc("FcPatternGetCharSet", l.patternGetCharSet) && fc("FcConfigSubstitute", l.configSubstitute) &&
           fc("FcDefaultSubstitute", l.defaultSubstitute) && fc("FcFontSort", l.fontSort) &&
           fc("FcFontSetDestroy", l.fontSetDestroy);
}

bool bindFreeType(void* handle, FontLibraries& l, std::string& f) {
    const auto ft = [&](const char* name, auto& entry) { return bind(handle, kFreeTypeName, name, entry, f); };
    return ft("FT_Init_FreeType", l.initFreeType) && ft("FT_Done_FreeType", l.doneFreeType) &&
           ft("FT_New_Face", l.newFace) && ft("FT_Done_Face", l.doneFace) && ft("FT_Set_Char_Size", l.setCharSize) &&
           ft("FT_Load_Glyph", l.loadGlyph) && ft("FT_Get_Char_Index", l.getCharIndex) &&
           ft("FT_Outline_Translate", l.outlineTranslate) && ft("FT_Outline_Render", l.outlineRender) &&
           ft("FT_Outline_Decompose", l.outlineDecompose);
}

Loaded load() {
    Loaded loaded;
    // The handles stay open for the life of the process: the entries point into them.
    void* freeType = open(kFreeTypeName, loaded.failure);
    if (freeType == nullptr) return loaded;
    void* fontconfig = open(kFontconfigName, loaded.failure);
    if (fontconfig == nullptr) {
        ::dlclose(freeType);
        return loaded;
    }
    if (!bindFreeType(freeType, loaded.libraries, loaded.failure) ||
        !bindFontconfig(fontconfig, loaded.libraries, loaded.failure)) {
        ::dlclose(fontconfig);
        ::dlclose(freeType);
    }
    return loaded;
}

}  // namespace

const FontLibraries* fontLibraries(std::string& reason) {
    static const Loaded loaded = load();
    if (!loaded.failure.empty()) {
        reason = loaded.failure;
        return nullptr;
    }
    return &loaded.libraries;
}

}  // namespace lumetta::text
