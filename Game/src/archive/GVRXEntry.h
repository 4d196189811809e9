#pragma once
// One file listed in the directory of a game package: where its data lies and how long it is.

#include "GVRXFormat.h"
#include "KObjectBase.h"

#include <cstdint>

class GVRXEntry : public KObjectListable {
public:
    ~GVRXEntry() override = default;

    /** A name of 100 characters has no terminator in the package; the extra byte gives it one. */
    char _szName[GVRXFormat::kNameSize + 1] = {};
    /** From the start of the package file. */
    int32_t _nOffset = 0;
    int32_t _nSize = 0;
};
