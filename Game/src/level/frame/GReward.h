#pragma once
// A floating reward text of the level (a score, a combo, a bonus name): it rises from where it
// was earned and fades. The level keeps them in its reward list.

#include "KObjectBase.h"

class GReward : public KObjectListable {
public:
    ~GReward() override = default;

    /** Left edge and top of the text on the 800 by 600 screen, and its width in the small font. */
    double x = 0;
    double y = 0;
    double width = 0;
    /** 2.0 at creation; drawn as min(alpha, 1). */
    float fAlpha = 2.0f;
    /** A newer reward overlaps it: it fades ten times faster. */
    bool bFastFade = false;
    /** Cut to 255 characters, always terminated. */
    char szText[256] = {};
};
