#pragma once
// Intrusive doubly linked list of KObjectListable elements. The list never allocates and owns
// nothing: whoever fills it unlinks and deletes the elements (kDeleteAll for an owner that made
// them all with new). Users walk _lpHead/_lpNext or _lpTail/_lpPrev themselves.

#include "KObjectBase.h"
#include "KSysDebug.h"

#include <cstdint>

template <class T> class KList : public KObjectListable {
public:
    constexpr KList() = default;

    int32_t _nCount = 0;
    T *_lpHead = nullptr;
    T *_lpTail = nullptr;

    void addToTail(T *lpElem) {
        lpElem->_lpPrev = _lpTail;
        lpElem->_lpNext = nullptr;
        if (_lpTail)
            _lpTail->_lpNext = lpElem;
        _lpTail = lpElem;
        if (!lpElem->_lpPrev)
            _lpHead = lpElem;
        _nCount++;
    }

    void addToHead(T *lpElem) {
        lpElem->_lpNext = _lpHead;
        lpElem->_lpPrev = nullptr;
        if (_lpHead)
            _lpHead->_lpPrev = lpElem;
        _lpHead = lpElem;
        if (!lpElem->_lpNext)
            _lpTail = lpElem;
        _nCount++;
    }

    /** Unlinks an element of this list; its own links are left as they were. An element whose
     *  links show that it is not in this list is refused (assertion) and nothing changes. */
    void remove(T *lpElem) {
        // An element of another list (or of none) would corrupt the ends and the count.
        bool bLinked = lpElem && _nCount > 0 &&
                       (lpElem->_lpPrev ? lpElem->_lpPrev->_lpNext == lpElem : _lpHead == lpElem) &&
                       (lpElem->_lpNext ? lpElem->_lpNext->_lpPrev == lpElem : _lpTail == lpElem);
        KAssert(bLinked);
        if (!bLinked)
            return;
        if (lpElem->_lpPrev)
            lpElem->_lpPrev->_lpNext = lpElem->_lpNext;
        if (lpElem->_lpNext)
            lpElem->_lpNext->_lpPrev = lpElem->_lpPrev;
        if (_lpHead == lpElem)
            _lpHead = static_cast<T *>(lpElem->_lpNext);
        if (_lpTail == lpElem)
            _lpTail = static_cast<T *>(lpElem->_lpPrev);
        _nCount--;
    }
};

/** Unlinks and deletes every element, for an owner that made them all with new. A broken list
 *  (its head refused by remove) keeps what is left rather than loop for ever. */
template <class T> void kDeleteAll(KList<T> &list) {
    while (T *lpElem = list._lpHead) {
        const int32_t nCount = list._nCount;
        list.remove(lpElem);
        if (list._nCount == nCount)
            return;
        delete lpElem;
    }
}
