// Prints the QR code of a text (or "Hello, world") on the terminal, two characters a module.
#include <lumetta/encode.h>

#include <iostream>

int main(int argc, char** argv) {
    try {
        const lumetta::Symbol symbol = lumetta::encode(argc > 1 ? argv[1] : "Hello, world", lumetta::Level::M);
        for (int y = 0; y < symbol.side(); ++y) {
            for (int x = 0; x < symbol.side(); ++x) std::cout << (symbol.module(x, y) ? "##" : "  ");
            std::cout << '\n';
        }
    } catch (const lumetta::Error& error) {  // TextTooLong, InvalidText
        std::cerr << error.what() << '\n';
        return 1;
    }
}
