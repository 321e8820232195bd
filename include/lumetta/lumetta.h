// Lumetta's encoder: the whole English face in one include. Encoding and rendering come
// from Lumetta::qr, writing files from Lumetta::picture, the scannability check from
// Lumetta::check; include the single headers to use fewer of them.
#pragma once

#include "lumetta/check.h"
#include "lumetta/encode.h"
#include "lumetta/error.h"
#include "lumetta/render.h"
#include "lumetta/write.h"
