// The minigame object's slots and in-progress flag, and the checks of its state record.

#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GMinigameStateCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

TEST(MinigameObject, BothSlotsAreZeroFromTheStartAndTheResetClearsTheActiveFlag) {
    // Made over memory full of other bytes: nothing of them may reach a saved game.
    alignas(GMinigame) static unsigned char storage[sizeof(GMinigame)];
    // The fill gives every byte a nonzero value first, so a member or pad byte that the
    // constructor does not set shows up in the comparison below. Freshly reserved static storage
    // would be zero anyway and would hide it.
    memset(storage, 0xAB, sizeof(storage));
    GMinigame *lpMinigame = new (storage) GMinigame(nullptr);
    static const GMinigameState kZero = {};
    // memcmp compares whole records, so the nPad bytes must be zero as well as the named fields.
    for (const GMinigameState &slot : lpMinigame->_state)
        EXPECT_EQ(memcmp(&slot, &kZero, sizeof(kZero)), 0);
    EXPECT_EQ(lpMinigame->_nResult, -1);
    EXPECT_FALSE(lpMinigame->_bPauseReq);
    EXPECT_EQ(lpMinigame->_nEffectsLevel, 1);

    auto lpLevel = std::make_unique<GLevel>(nullptr);
    // resetState reaches the level through this global, as the minigame itself was made with a
    // null pointer.
    GGame::_lpLevel = lpLevel.get();
    for (int32_t nActive : {0, 1}) {
        lpLevel->_nActiveState = nActive;
        lpLevel->_state[0].bMinigame = lpLevel->_state[1].bMinigame = 1;
        // The other slot's index is passed on purpose: with slot 0 active the argument is 1, and
        // code that went by the argument would clear slot 1 and fail both checks below.
        lpMinigame->resetState(1 - nActive); // the argument selects nothing
        EXPECT_EQ(lpLevel->_state[nActive].bMinigame, 0);
        EXPECT_EQ(lpLevel->_state[1 - nActive].bMinigame, 1);
    }
    // Cleared before lpLevel destroys the level at the end of the test, or the global would be
    // left dangling for the tests that follow.
    GGame::_lpLevel = nullptr;
    lpMinigame->resetState(1); // without a level object: nothing
    // An object built by placement new has to be destroyed by hand; its storage is static and is
    // not freed.
    lpMinigame->~GMinigame();
}

/** A minigame as its set-up leaves it: every balloon free, linked in index order. */
GMinigameState setUpState() {
    GMinigameState state = {};
    // Balloon 0 links to 1, 1 to 2 and so on, and the last one holds -1, which ends the list. The
    // zeroed nState marks each balloon as free.
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++)
        state.balloons[i].nNextFree = i + 1 < GMinigameState::kBalloons ? i + 1 : -1;
    state.nFreeHead = 0;
    return state;
}

TEST(MinigameStateCheck, RangesAlwaysAndTheFreeListForAMinigameUnderWay) {
    static const GMinigameState kZero = {};
    EXPECT_EQ(GMinigameStateCheck::findFault(kZero, false), nullptr) << "a slot no minigame has filled";
    // With every field zero the head is balloon 0 and its next is again 0, so a walk never meets
    // the -1 that ends the list.
    EXPECT_NE(GMinigameStateCheck::findFault(kZero, true), nullptr) << "its free list loops on balloon 0";
    GMinigameState state = setUpState();
    EXPECT_EQ(GMinigameStateCheck::findFault(state, true), nullptr);

    const struct {
        const char *lpszName;
        void (*edit)(GMinigameState &);
        // True for a fault in the free list alone, whose values are each in range. Balloon 60
        // linking back to 10, for instance, is a valid index, but the walk then goes round from 10
        // to 60 without end.
        bool bOnlyUnderWay;
    } cases[] = {
        {"free head 100", [](GMinigameState &s) { s.nFreeHead = 100; }, false},
        {"free head -2", [](GMinigameState &s) { s.nFreeHead = -2; }, false},
        {"next free 100", [](GMinigameState &s) { s.balloons[4].nNextFree = 100; }, false},
        {"state 3", [](GMinigameState &s) { s.balloons[4].nState = 3; }, false},
        {"type 6", [](GMinigameState &s) { s.balloons[4].nType = 6; }, false},
        {"hit by launcher 2", [](GMinigameState &s) { s.balloons[4].nHitBy = 2; }, false},
        {"position not a number", [](GMinigameState &s) { s.balloons[4].fX = __builtin_nan(""); }, false},
        {"glow infinite", [](GMinigameState &s) { s.balloons[4].fGlow = __builtin_inff(); }, false},
        {"negative colour count", [](GMinigameState &s) { s.nColorLeft = -1; }, false},
        {"101 balloons to set up", [](GMinigameState &s) { s.nToSpawn = 101; }, false},
        {"a loop in the free list", [](GMinigameState &s) { s.balloons[60].nNextFree = 10; }, true},
        {"a balloon in use in the list", [](GMinigameState &s) { s.balloons[30].nState = 1; }, true},
    };
    for (const auto &c : cases) {
        // Each case starts from a fresh sound state, so the fault found is the one its own edit
        // made.
        GMinigameState edited = setUpState();
        c.edit(edited);
        EXPECT_NE(GMinigameStateCheck::findFault(edited, true), nullptr) << c.lpszName;
        // For a range fault this demands that the check of an idle slot finds it too; for a list
        // fault, that the idle slot passes.
        EXPECT_EQ(GMinigameStateCheck::findFault(edited, false) == nullptr, c.bOnlyUnderWay) << c.lpszName;
    }
}

} // namespace
