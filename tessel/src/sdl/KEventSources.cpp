// The scripted event source of tests.

#include "KEventSources.h"

// Keeps a first-in, first-out queue of SDL events: the helpers build an event and append it
// through push, and pollEvent hands out one per call. A mutex guards the queue, so one thread may
// push while another polls.
bool KScriptedEventSource::pollEvent(SDL_Event &event) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_events.empty())
        return false;
    event = _events.front();
    _events.pop_front();
    return true;
}

void KScriptedEventSource::push(const SDL_Event &event) {
    std::lock_guard<std::mutex> lock(_mutex);
    _events.push_back(event);
}

bool KScriptedEventSource::isEmpty() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _events.empty();
}

void KScriptedEventSource::pushMouseButton(bool bDown, int32_t x, int32_t y, uint8_t nButton) {
    SDL_Event event{};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = nButton;
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    push(event);
}

void KScriptedEventSource::pushMouseMotion(int32_t x, int32_t y, uint32_t nButtonState) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = nButtonState;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

// The position is passed on unchanged. SDL gives finger positions as fractions of the window, 0 to
// 1, unlike the mouse's window units.
void KScriptedEventSource::pushFinger(uint32_t nType, SDL_FingerID nFinger, float x, float y) {
    SDL_Event event{};
    event.type = nType;
    event.tfinger.fingerId = nFinger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    push(event);
}

void KScriptedEventSource::pushWindowEvent(uint8_t nWindowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = nWindowEvent;
    push(event);
}

void KScriptedEventSource::pushKey(SDL_Keycode nKey) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = nKey;
    push(event);
    // The queue holds its own copy of the press, so the same event can be turned into the release
    // and keep its key symbol. The two pushes lock separately; another thread's event can land
    // between them.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    push(event);
}

void KScriptedEventSource::pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}
