// Run-length decoding of bitmaps: runs, end of line, end of bitmap, deltas and absolute runs,
// every write and every read checked against the picture and the file.

#include "KImageBmpRle.h"

#include "KQRN.h"

namespace {

class KBmpRleCursor {
public:
    explicit KBmpRleCursor(const KBmpRleTarget &target) : _target(target) {}

    bool isDone() const { return _nRow >= _target.nHeight; }
    void endLine() {
        _nColumn = 0;
        _nRow++;
    }
    bool delta(uint8_t nRight, uint8_t nDown) {
        _nColumn += nRight;
        _nRow += nDown;
        if (_nColumn >= _target.nWidth || _nRow >= _target.nHeight) {
            KQRN::logMessage("BMP: run-length delta leaves the picture");
            return false;
        }
        return true;
    }
    /** Writes one colour index; a full row goes on at column 0 of the next one. */
    bool put(uint8_t nIndex) {
        if (_nColumn >= _target.nWidth) {
            _nColumn = 0;
            _nRow++;
        }
        if (_nRow >= _target.nHeight) {
            KQRN::logMessage("BMP: run-length data leaves the picture");
            return false;
        }
        int64_t nImageRow = _target.bTopDown ? _nRow : _target.nHeight - 1 - _nRow;
        _target.lpPixels[nImageRow * _target.nWidth + _nColumn] = _target.lpTable[nIndex];
        _nColumn++;
        return true;
    }

private:
    const KBmpRleTarget &_target;
    int64_t _nColumn = 0;
    int64_t _nRow = 0;
};

/** The i-th index of a run or an absolute run: a byte, or alternating nibbles high first. */
uint8_t indexAt(const KBmpRleTarget &target, uint8_t nByte, uint32_t i) {
    if (!target.bFourBits)
        return nByte;
    return (i & 1) ? (nByte & 0x0f) : (nByte >> 4);
}

bool endsEarly() {
    KQRN::logMessage("BMP: run-length data ends early");
    return false;
}

} // namespace

bool kBmpDecodeRle(const KImageBytes &in, uint64_t nOffset, const KBmpRleTarget &target) {
    for (int64_t i = 0; i < target.nWidth * target.nHeight; i++)
        target.lpPixels[i] = target.lpTable[0];

    KBmpRleCursor cursor(target);
    uint64_t nPos = nOffset;
    while (!cursor.isDone()) {
        if (!in.has(nPos, 2))
            return endsEarly();
        uint8_t nCount = in.u8(nPos), nValue = in.u8(nPos + 1);
        nPos += 2;
        if (nCount > 0) {
            for (uint32_t i = 0; i < nCount; i++) {
                if (!cursor.put(indexAt(target, nValue, i)))
                    return false;
            }
            continue;
        }
        if (nValue == 0) {
            cursor.endLine();
        } else if (nValue == 1) {
            return true;
        } else if (nValue == 2) {
            if (!in.has(nPos, 2))
                return endsEarly();
            if (!cursor.delta(in.u8(nPos), in.u8(nPos + 1)))
                return false;
            nPos += 2;
        } else {
            uint32_t nBytes = target.bFourBits ? (nValue + 1u) / 2 : nValue;
            if (!in.has(nPos, nBytes))
                return endsEarly();
            for (uint32_t i = 0; i < nValue; i++) {
                uint8_t nByte = in.u8(nPos + (target.bFourBits ? i / 2 : i));
                if (!cursor.put(indexAt(target, nByte, i)))
                    return false;
            }
            nPos += (nBytes + 1u) & ~1u;
        }
    }
    return true;
}
