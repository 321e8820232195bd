#include "cli/output.h"

#include <cstdint>
#include <new>
#include <span>

namespace lumetta::cli {

namespace {

// The symbol's quiet border, in modules, as the encoder's own pictures have it.
constexpr int kQuietBorder = 2;

}  // namespace

std::string tooLongMessage(const TextTooLong& error) {
    return "the text is too long for a QR code at level " + std::string(1, levelLetter(error.level())) + ": version " +
           std::to_string(error.version()) + " holds at most " + std::to_string(error.capacity()) + " bytes";
}

std::string encoderFaultMessage(const std::exception& error) {
    if (const auto* tooLong = dynamic_cast<const TextTooLong*>(&error)) return tooLongMessage(*tooLong);
    if (const auto* microTooLong = dynamic_cast<const MicroTooLong*>(&error)) return microTooLong->what();
    if (dynamic_cast<const InvalidArgument*>(&error) != nullptr) return error.what();  // such as a split too fine
    if (dynamic_cast<const OutOfMemory*>(&error) != nullptr || dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "out of memory";
    if (dynamic_cast<const EncoderFault*>(&error) != nullptr)
        return "encoder fault (--verbose shows the module's report)";
    // The face's own faults that are not the encoder's say what failed themselves (such as
    // a caption whose font library cannot be loaded).
    if (dynamic_cast<const Error*>(&error) != nullptr) return error.what();
    return std::string("encoder fault: ") + error.what();
}

std::string moduleReport(const std::exception& error) {
    if (const auto* fault = dynamic_cast<const Error*>(&error)) return fault->moduleReport();
    return {};
}

std::string matrixText(const Symbol& symbol) {
    const std::size_t side = static_cast<std::size_t>(symbol.side());
    const std::span<const std::uint8_t> modules = symbol.modules();
    std::string text;
    text.reserve(side * (side + 1));
    for (std::size_t y = 0; y < side; ++y) {
        for (std::size_t x = 0; x < side; ++x) text += modules[y * side + x] == 1 ? '1' : '0';
        text += '\n';
    }
    return text;
}

std::string terminalText(const Symbol& symbol) {
    static constexpr const char* kBlank = " ";
    static constexpr const char* kUpper = "\u2580";  // ▀
    static constexpr const char* kLower = "\u2584";  // ▄
    static constexpr const char* kFull = "\u2588";   // █
    const int side = symbol.side() + 2 * kQuietBorder;
    // Outside the symbol every module is light, so the border needs no test of its own.
    const auto ink = [&](int x, int y) { return !symbol.module(x - kQuietBorder, y - kQuietBorder); };
    std::string text;
    for (int y = 0; y < side; y += 2) {
        for (int x = 0; x < side; ++x) {
            const bool topInk = ink(x, y);
            // Below an odd last row there is nothing to draw.
            const bool bottomInk = y + 1 < side && ink(x, y + 1);
            text += topInk ? (bottomInk ? kFull : kUpper) : (bottomInk ? kLower : kBlank);
        }
        text += '\n';
    }
    return text;
}

}  // namespace lumetta::cli
