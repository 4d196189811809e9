#pragma once
// The game package kind for the resource registry: makes unopened package objects.

#include "KResource.h"

class GResourceArchiveManagerVRX : public KResourceArchiveManager {
public:
    ~GResourceArchiveManagerVRX() override = default;
    KResourceArchive *createArchive() override;
};
