// The level object: construction with both slots reset, destruction, and the level's tables.

#include "GLevel.h"

#include "GParticleSystem.h"
#include "GReward.h"
#include "GStateOps.h"
#include "KWidget.h"

#include <cstdio>

bool g_bTouchFire = false;
bool g_bColorSwap = false;
bool g_bIsShaking = false;
bool g_bHasAccelPos = false;
float g_fAccelPos[3] = {};

const double GLevel::_fBallBaseColor[11][3] = {
    {245, 112, 4}, {252, 30, 4},    {4, 211, 243},  {81, 245, 4},   {225, 206, 125}, {209, 93, 248},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
};
const int32_t GLevel::_nCursorIdx[11] = {0, 4, 1, 5, 2, 6, 3, 3, 3, 3, 3};
const int32_t GLevel::_nCatchableBonusAnim[GState::kBonusKinds] = {8, 11, 7, 12, 9, 10, 5, 13, 3, 0, -1, -1, 6, 2};
// The impact hammer (13) is of the time bonuses' group 0: it holds that slot for the one tick
// before its untimed slot expires, and a running slow, stop or rewind keeps it out.
const int32_t GLevel::_nBonusGroup[GState::kBonusKinds] = {0, 0, 0, 1, 1, 2, 4, 4, 4, 3, 5, 5, 4, 0};
const char *const GLevel::g_szGameCenterAchievementId[kAchievements] = {
    "OrvaluneHDFull_achievement_01", "OrvaluneHDFull_achievement_02", "OrvaluneHDFull_achievement_03",
    "OrvaluneHDFull_achievement_04", "OrvaluneHDFull_achievement_05", "OrvaluneHDFull_achievement_06",
    "OrvaluneHDFull_achievement_07", "OrvaluneHDFull_achievement_08",
};

GLevel::GLevel(KWindow *lpKWindow) : _lpKWindow(lpKWindow), _state{} {
    resetState(0);
    resetState(1);
    _lpWidRoot = KWidget::_lpWidRoot;
    g_bTouchFire = false;
    g_bColorSwap = false;
    g_bIsShaking = false;
    g_bHasAccelPos = false;
    for (float &fAxis : g_fAccelPos)
        fAxis = 0;
    for (int32_t i = 0; i < kAchievements; i++) {
        g_szGameCenterAchievementTitle[i][0] = '\0';
        snprintf(g_szGameCenterAchievementName[i], sizeof(g_szGameCenterAchievementName[i]), "%s", "Achievement");
    }
}

GLevel::~GLevel() {
    _lpWidRoot = nullptr;
    // The lists own nothing; what is still in them is deleted here, so that nothing leaks when
    // the game ends in the middle of a level.
    for (KList<GParticleSystem> &list : _trails)
        GParticleSystem::destroyList(list);
    for (KList<GParticleSystem> &list : _particles)
        GParticleSystem::destroyList(list);
    while (GReward *lpReward = _rewards._lpHead) {
        _rewards.remove(lpReward);
        delete lpReward;
    }
    // The world must not keep bodies whose records are gone: a contact would write into them.
    for (GState &slot : _state)
        GStateOps::releaseBodies(slot);
}
