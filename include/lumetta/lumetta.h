// Lumetta's encoder: encoding, rendering and writing in one include (Lumetta::qr and
// Lumetta::picture). The scannability check, which reads pictures back with zxing-cpp
// and zbar, is apart: include lumetta/check.h and link Lumetta::check for it.
#pragma once

#include "lumetta/encode.h"
#include "lumetta/error.h"
#include "lumetta/render.h"
#include "lumetta/write.h"
