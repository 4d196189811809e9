#pragma once
// Root of the engine's and the game's classes, so that any object can be deleted through a
// base pointer, and the base of objects that sit in an intrusive list.

class KObjectBase {
public:
    virtual ~KObjectBase() = default;
};

class KObjectListable : public KObjectBase {
public:
    /** Next element of the list this object sits in; null at the tail or outside any list. */
    KObjectListable *_lpNext = nullptr;
    /** Previous element; null at the head or outside any list. */
    KObjectListable *_lpPrev = nullptr;
};
