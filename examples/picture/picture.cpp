// Writes the QR code of a text as a picture file (PNG, JPEG, BMP or SVG by the name's
// extension) and says whether it scans: picture TEXT FILE.
#include <lumetta/check.h>
#include <lumetta/lumetta.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picture TEXT FILE\n";
        return 2;
    }
    try {
        const lumetta::Symbol symbol = lumetta::encode(argv[1], lumetta::Level::Q);
        lumetta::RenderOptions options;
        options.size = 400;
        options.margin = 4;
        options.dark = {20, 40, 90};
        lumetta::write(symbol, options, argv[2]);
        const lumetta::ScanCheck check = lumetta::checkScan(lumetta::renderPicture(symbol, options), argv[1]);
        std::cout << "version " << symbol.version() << ", " << check.summary << '\n';
        return check.verdict == lumetta::Verdict::Unreadable ? 3 : 0;
    } catch (const lumetta::Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
