// --style NAME|FILE and --style-export FILE: a look (lumetta/presets.h) put into the
// options, and the options' look written as JSON.
#pragma once

#include <string>

#include "cli/options.h"
#include "lumetta/presets.h"

namespace lumetta::cli {

// The look the options draw: their colours, shapes, fill, transparency, finder colours,
// frame and knock-out (not the logo's file).
Look lookOf(const Options& options);

// Puts every field of look into options; the logo's size only when the look has a logo.
void applyLook(const Look& look, Options& options);

// --style's value: a built-in look's name, else a JSON file. The error names the value
// (and the key at fault), empty on success.
std::string applyStyle(const std::string& value, Options& options);

// The built-in looks' names as --help lists them: "classic|dots|...".
std::string presetNames();

// Writes lookOf(options) to path as JSON; the error, empty on success.
std::string exportStyle(const Options& options, const std::string& path);

}  // namespace lumetta::cli
