#pragma once
// Where the tutorial shows each of its messages: the bubble's rectangle on the 800 by 600 screen
// (before the language's correction) and its buttons. The tutorial's steps choose the message;
// the table is the one place its bubbles are laid out, so that every message can be checked in
// every language. A bubble shown while the chain rolls lies clear of the track the chain runs on
// meanwhile: "clear the whole chain" at the top left, over the start of the course the chain has
// left, until "keep the chain away from the exit" takes its turn at the top right.

#include "GMessageIds.h"

#include <cstdint>

struct GTutorialPlacement {
    int32_t nMessage;
    float x, y, fWidth, fHeight;
    bool bOk, bSkip;
};

inline constexpr GTutorialPlacement kTutorialPlacements[] = {
    {G_MSG_TUTORIAL_1, 211, 256, 338, 215, true, true},
    {G_MSG_TUTORIAL_2_DEVICE, 523, 196, 250, 185, false, false},
    {G_MSG_TUTORIAL_3, 12, 168, 338, 185, true, false},
    {G_MSG_TUTORIAL_4, 12, 92, 288, 225, false, false},
    {G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS, 20, 80, 378, 270, false, false},
    {G_MSG_TUTORIAL_11_DEVICE_SHAKE, 20, 80, 298, 270, false, false},
    {G_MSG_TUTORIAL_12_DEVICE, 20, 100, 348, 270, true, true},
    {G_MSG_TUTORIAL_5, 2, 20, 498, 265, false, false},
    {G_MSG_TUTORIAL_9, 432, 50, 338, 185, false, false},
    {G_MSG_TUTORIAL_6, 211, 182, 338, 185, true, false},
    {G_MSG_TUTORIAL_7, 211, 182, 338, 185, true, false},
    {G_MSG_TUTORIAL_8, 211, 182, 338, 185, true, false},
    {G_MSG_TUTORIAL_10, 211, 182, 338, 185, true, false},
};
