// The standard's eight data mask conditions, written independently of the encoder's
// own mask table, for tests that read or build symbols themselves.
#pragma once

namespace lumetta::test {

// True when mask 掩图 inverts the module in row i, column j.
inline bool 标准掩码条件(int 掩图, int i, int j) {
    switch (掩图) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

}  // namespace lumetta::test
