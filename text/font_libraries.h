#pragma once

// fontconfig and FreeType, loaded the first time a caption is set. A call without a caption,
// the common one, then never pays for mapping and binding them (and brotli, expat and the
// rest they bring). Caption setting reaches both libraries only through these entries;
// their headers give the types.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>

namespace lumetta::text {

// The entries caption setting calls, bound by name, each with the type of the function
// its library's header declares.
struct FontLibraries {
    decltype(&::FcInitLoadConfigAndFonts) initLoadConfigAndFonts;
    decltype(&::FcCharSetCreate) charSetCreate;
    decltype(&::FcCharSetDestroy) charSetDestroy;
    decltype(&::FcCharSetAddChar) charSetAddChar;
    decltype(&::FcCharSetHasChar) charSetHasChar;
    decltype(&::FcNameParse) nameParse;
    decltype(&::FcPatternDestroy) patternDestroy;
    decltype(&::FcPatternAddCharSet) patternAddCharSet;
    decltype(&::FcPatternGetString) patternGetString;
    decltype(&::FcPatternGetInteger) patternGetInteger;
    decltype(&::FcPatternGetCharSet) patternGetCharSet;
    decltype(&::FcConfigSubstitute) configSubstitute;
    decltype(&::FcDefaultSubstitute) defaultSubstitute;
    decltype(&::FcFontSort) fontSort;
    decltype(&::FcFontSetDestroy) fontSetDestroy;

    decltype(&::FT_Init_FreeType) initFreeType;
    decltype(&::FT_Done_FreeType) doneFreeType;
    decltype(&::FT_New_Face) newFace;
    decltype(&::FT_Done_Face) doneFace;
    decltype(&::FT_Set_Char_Size) setCharSize;
    decltype(&::FT_Load_Glyph) loadGlyph;
    decltype(&::FT_Get_Char_Index) getCharIndex;
    decltype(&::FT_Outline_Translate) outlineTranslate;
    decltype(&::FT_Outline_Render) outlineRender;
    decltype(&::FT_Outline_Decompose) outlineDecompose;
};

// Both libraries, loaded once per process; nullptr with `reason` set ("libfreetype.so.6
// could not be loaded: ...") when one is missing or lacks an entry.
const FontLibraries* fontLibraries(std::string& reason);

}  // namespace lumetta::text
