// The game package kind: the registry asks it for a new package object per mount.

#include "GResourceArchiveManagerVRX.h"

#include "GResourceArchiveVRX.h"

KResourceArchive *GResourceArchiveManagerVRX::createArchive() { return new GResourceArchiveVRX(); }
