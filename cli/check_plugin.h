// The scannability check as a plug-in that lumetta-qr loads only for --check: zxing-cpp
// and the shared C++ runtime it needs then cost nothing on the ordinary calls. A plain C
// interface, because the program carries its own copy of the C++ runtime.
#pragma once

#include <stddef.h>
#include <stdint.h>

extern "C" {

struct LumettaCheckRequest {
    // The picture: rows top first, stride bytes apart, R, G, B per pixel.
    int width;
    int height;
    size_t stride;
    const uint8_t* pixels;
    // The UTF-8 text the symbol should carry.
    const char* text;
    size_t textSize;
    // What the picture was made with: the symbol, and the library's render options it
    // was painted at (where the symbol lies follows from them, as the library places it).
    int version;       // 1..40, or 1..4 with micro
    char level;        // 'L', 'M', 'Q' or 'H'
    int eci;           // nonzero: the UTF-8 ECI designator went before the byte segment
    int modules;       // the symbol's side, without its quiet border
    int size;          // the picture's side in pixels; 0: modulePixels a module
    int modulePixels;  // pixels a module when size is 0
    int margin;        // the quiet border painted around the symbol, in modules
    uint8_t dark[3];   // R, G, B
    uint8_t light[3];
    int gradient;  // nonzero: the dark colour darkens down the picture
    // A fill of the dark modules in place of dark and gradient: 0 none, 1 linear at angle
    // degrees, 2 radial; stopCount colours of R, G, B at stops.
    int fill;
    double angle;
    int stopCount;
    const uint8_t* stops;
    int transparent;      // nonzero: the background is transparent, the picture read over placedOn
    uint8_t placedOn[3];  // R, G, B
    int micro;            // nonzero: a Micro QR symbol (version 1..4 = M1..M4)
    // The finder patterns' rings and centres in colours of their own when the flag is set.
    int hasFinderColour;
    uint8_t finderColour[3];
    int hasFinderCenterColour;
    uint8_t finderCenterColour[3];
    // The frame around the code: 0 none, 1 square, 2 rounded; its caption (UTF-8, empty:
    // none) and the side of its band (0 below, 1 above).
    int frame;
    const char* caption;
    size_t captionSize;
    int captionAbove;
    // The logo: its side in percent of the symbol's (0: none), whether it was drawn (not
    // only its place cleared), and the knock-out.
    int logoSize;
    int logoDrawn;
    int knockout;
    // The version --optimize makes of the same text, when smaller than version; 0 otherwise.
    int smallerVersion;
    // The style's shapes, as lumetta::Style numbers them (ModuleShape, FinderShape,
    // FinderCenter), and the module scale in percent (0: 100).
    int moduleShape;
    int moduleScale;
    int finderShape;
    int finderCenter;
    int alignmentModules;  // nonzero: the alignment patterns drawn module by module
};

// kLumettaCheckGoodWithNote: good, and the reason ends with a note worth showing (a dense
// symbol's, a Micro QR code's).
enum LumettaCheckVerdict {
    kLumettaCheckGood = 0,
    kLumettaCheckFragile = 1,
    kLumettaCheckUnreadable = 2,
    kLumettaCheckGoodWithNote = 3
};

// Fills reason (NUL-terminated, cut to reasonSize) with the check's one-line English
// summary and returns the verdict; -1 when the check itself failed (reason says why).
typedef int (*LumettaCheckFunction)(const LumettaCheckRequest* request, char* reason, size_t reasonSize);

#define LUMETTA_CHECK_FUNCTION_NAME "lumetta_qr_check"

// A change to the options that the check may try: zero fields change nothing.
struct LumettaChange {
    char level;       // 'L', 'M', 'Q' or 'H'; 0 keeps the level
    int size;         // picture side in pixels; 0 keeps the size
    int swapColours;  // nonzero: foreground and background swapped
    int noGradient;   // nonzero: the gradient turned off
    int eci;          // nonzero: the UTF-8 ECI designator turned on
    int logoSize;     // the logo's percent of the symbol's side; 0 keeps it
    int knockout;     // nonzero: the knock-out turned on
    int optimize;     // nonzero: --optimize turned on (the same text in a smaller symbol)
    // The style: a module scale (0 keeps it), square whole modules, square finder rings
    // and centres, finder colours of their own, and the fill's stops (fillStopCount of
    // them, 0 keeps the fill).
    int moduleScale;
    int squareModules;
    int squareFinders;
    int hasFinderColour;
    uint8_t finderColour[3];
    int hasFinderCenterColour;
    uint8_t finderCenterColour[3];
    int fillStopCount;
    uint8_t fillStops[16 * 3];
};

// Builds the picture again with a change and describes it in *picture (its text fields
// unused); the pixels stay valid until the next call. Returns 0, or nonzero when the
// change cannot be made (the text does not fit that level, ...).
typedef int (*LumettaRenderFunction)(void* context, const LumettaChange* change, LumettaCheckRequest* picture);

struct LumettaCheckControls {
    int size;      // the picture side asked for (-s)
    int maxSize;   // the largest side allowed
    int gradient;  // nonzero: --gradient was given
    int logoSize;  // --logo-size when a logo is drawn or its place cleared, else 0
    int knockout;  // nonzero: --knockout was given
};

// As LumettaCheckFunction; when the verdict is not good, changes are tried through render
// and the first that reads good is put in *remedy (*hasRemedy set to 1) for the caller to
// name; when none reads good, reason ends with what was tried.
typedef int (*LumettaCheckFixFunction)(const LumettaCheckRequest* request, const LumettaCheckControls* controls,
                                       LumettaRenderFunction render, void* context, char* reason, size_t reasonSize,
                                       LumettaChange* remedy, int* hasRemedy);

#define LUMETTA_CHECK_FIX_FUNCTION_NAME "lumetta_qr_check_fix"

// Reads a Structured Append sequence back whole: parts[0..count-1] are its pictures in
// order (their text fields unused), text the whole text. Returns kLumettaCheckGood when every
// part reads in its place and the parts join to the text, kLumettaCheckUnreadable when not,
// with reason the outcome in one line; -1 when the check itself failed.
typedef int (*LumettaCheckSequenceFunction)(const LumettaCheckRequest* parts, int count, const char* text,
                                            size_t textSize, char* reason, size_t reasonSize);

#define LUMETTA_CHECK_SEQUENCE_FUNCTION_NAME "lumetta_qr_check_sequence"
}
