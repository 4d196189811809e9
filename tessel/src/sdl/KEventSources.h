#pragma once
// The two event sources of the run loop: the desktop's (SDL's queue) and a scripted one that
// tests fill with presses, drags, lifts and window notices.

#include "KRunLoop.h"

#include <SDL.h>

#include <deque>
#include <mutex>

class KSDLEventSource : public KEventSource {
public:
    bool pollEvent(SDL_Event &event) override { return SDL_PollEvent(&event) != 0; }
};

class KScriptedEventSource : public KEventSource {
public:
    bool pollEvent(SDL_Event &event) override;
    void push(const SDL_Event &event);
    bool isEmpty();

    // Helpers that build the events the desktop would send (window units, button 1 left).
    void pushMouseButton(bool bDown, int32_t x, int32_t y, uint8_t nButton = SDL_BUTTON_LEFT);
    void pushMouseMotion(int32_t x, int32_t y, uint32_t nButtonState = SDL_BUTTON_LMASK);
    void pushFinger(uint32_t nType, SDL_FingerID nFinger, float x, float y);
    void pushWindowEvent(uint8_t nWindowEvent);
    /** A key pressed and released. */
    void pushKey(SDL_Keycode nKey);
    void pushQuit();

private:
    std::mutex _mutex;
    std::deque<SDL_Event> _events;
};
