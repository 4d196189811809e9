// The value type to and from libplist's nodes. Both directions recurse once per container; the
// depth is bounded before either starts (whyNotStorable for writing, KPlistShape for reading).

#include "vrxPlist.h"

#include "KPlistShape.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Converts vrxValue trees to binary property lists and back. Writing first passes the value
// through whyNotStorable, then builds a node tree with toNode and has libplist serialise it.
// Reading checks size and shape, lets libplist parse, then rebuilds the value with fromNode. The
// recursive helpers carry no depth guard of their own, except containerDepth, so those checks must
// stay ahead of them.
void setPlistWhy(std::string *lpszWhy, const std::string &szWhy) {
    if (lpszWhy)
        *lpszWhy = szWhy;
}

/** Frees a node tree when it goes out of scope. */
struct PlistFree {
    void operator()(void *lpNode) const { plist_free(static_cast<plist_t>(lpNode)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

/** Containers nested in the value, the value itself included (0 for a leaf); stops counting
 *  once past nLimit. */
int32_t containerDepth(const vrxValue &value, int32_t nLimit) {
    if (!value.is_structured())
        return 0;
    // With the limit used up, a container answers 1 without being entered, which is enough to
    // exceed the limit. For [[[1]]] and a limit of 2, the innermost array returns 1, the middle
    // one 2 and the outer one 3, so the caller sees 3 > 2 while the recursion stays bounded.
    if (nLimit <= 0)
        return 1;
    int32_t nDeepest = 0;
    for (const auto &child : value) {
        nDeepest = std::max(nDeepest, containerDepth(child, nLimit - 1));
        if (nDeepest >= nLimit)
            break;
    }
    return 1 + nDeepest;
}

/** The list's header and trailer. */
constexpr int64_t kListFrameBound = 8 + 32;
/** An object's marker, its count (up to 9 bytes), its entry in the offset table and the reference
 *  to it (up to 8 bytes each), and a number's or a date's 8 bytes. */
constexpr int64_t kObjectBound = 1 + 9 + 8 + 8 + 8;

/** A text as a string object: a byte a character in ASCII, else UTF-16, at most two bytes for
 *  each byte of UTF-8. */
int64_t textBound(const std::string &szText) {
    const bool bAscii = std::all_of(szText.begin(), szText.end(), [](char c) { return (c & 0x80) == 0; });
    // A two-byte UTF-8 character is counted as 4 bytes here and takes 2 in UTF-16; a four-byte one
    // is counted as 8 and takes 4. The estimate therefore errs on the large side.
    return kObjectBound + (bAscii ? 1 : 2) * static_cast<int64_t>(szText.size());
}

// Adds up an upper bound for the value and everything below it, without the list's frame. For
// ["ab"] the array costs 34 and the string 34 + 2, so the result is 70 and sizeBound returns 110.
// Repeated strings are charged each time.
int64_t objectsBound(const vrxValue &value) {
    switch (value.type()) {
    case vrxValue::value_t::string:
        return textBound(value.get_ref<const std::string &>());
    case vrxValue::value_t::binary:
        return kObjectBound + static_cast<int64_t>(value.get_binary().size());
    case vrxValue::value_t::object: {
        int64_t nBound = kObjectBound;
        // Keys are string objects of their own in the list, so each is charged like a text value.
        for (const auto &item : value.items())
            nBound += textBound(item.key()) + objectsBound(item.value());
        return nBound;
    }
    case vrxValue::value_t::array: {
        int64_t nBound = kObjectBound;
        for (const auto &child : value)
            nBound += objectsBound(child);
        return nBound;
    }
    default:
        return kObjectBound;
    }
}

/** The first fault of a value whose containers are known to nest within bounds. */
std::string firstFault(const vrxValue &value) {
    switch (value.type()) {
    case vrxValue::value_t::null:
        return "it holds a null";
    case vrxValue::value_t::discarded:
        return "it holds no value";
    case vrxValue::value_t::number_unsigned:
        // 2^63 - 1 passes and 2^63 is refused: fromNode casts integers to int64_t, which would
        // turn the latter into a negative number.
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return "it holds an integer above the signed 64-bit range";
        return "";
    case vrxValue::value_t::string:
        return vrxValues::isPlainText(value.get_ref<const std::string &>()) ? ""
                                                                           : "it holds a string that is not plain UTF-8";
    case vrxValue::value_t::object:
        for (const auto &item : value.items()) {
            if (!vrxValues::isPlainText(item.key()))
                return "it holds a key that is not plain UTF-8";
            std::string szFault = firstFault(item.value());
            if (!szFault.empty())
                return szFault;
        }
        return "";
    case vrxValue::value_t::array:
        for (const auto &child : value) {
            std::string szFault = firstFault(child);
            if (!szFault.empty())
                return szFault;
        }
        return "";
    default:
        return "";
    }
}

// Builds the node tree for a value that whyNotStorable has accepted. Each child is handed over to
// its parent dictionary or array, so freeing the root frees the whole tree.
plist_t toNode(const vrxValue &value) {
    switch (value.type()) {
    case vrxValue::value_t::object: {
        plist_t lpDict = plist_new_dict();
        // Keys and strings go in as C strings, which end at the first zero character. firstFault
        // has to reject embedded zeros beforehand, or the text would be cut short.
        for (const auto &item : value.items())
            plist_dict_set_item(lpDict, item.key().c_str(), toNode(item.value()));
        return lpDict;
    }
    case vrxValue::value_t::array: {
        plist_t lpArray = plist_new_array();
        for (const auto &child : value)
            plist_array_append_item(lpArray, toNode(child));
        return lpArray;
    }
    case vrxValue::value_t::string:
        return plist_new_string(value.get_ref<const std::string &>().c_str());
    case vrxValue::value_t::boolean:
        return plist_new_bool(value.get<bool>() ? 1 : 0);
    case vrxValue::value_t::number_integer:
        // The cast keeps the 64-bit pattern, so -1 becomes 2^64 - 1 in the node and fromNode's
        // cast turns it back into -1.
        return plist_new_uint(static_cast<uint64_t>(value.get<int64_t>()));
    case vrxValue::value_t::number_unsigned:
        return plist_new_uint(value.get<uint64_t>());
    case vrxValue::value_t::number_float:
        return plist_new_real(value.get<double>());
    case vrxValue::value_t::binary: {
        const auto &bytes = value.get_binary();
        return plist_new_data(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }
    default:
        return nullptr; // refused by whyNotStorable before
    }
}

// Rebuilds a value from a node, depth first. The first failure sets szWhy and stops every level
// above it; value may then be partly filled, which is why fromBinary parses into a local.
bool fromNode(plist_t lpNode, vrxValue &value, std::string &szWhy) {
    switch (plist_get_node_type(lpNode)) {
    case PLIST_BOOLEAN: {
        uint8_t nValue = 0;
        plist_get_bool_val(lpNode, &nValue);
        value = nValue != 0;
        return true;
    }
    case PLIST_UINT: {
        // The list's integers are signed: the library hands out their 64 bits unsigned.
        uint64_t nValue = 0;
        plist_get_uint_val(lpNode, &nValue);
        value = static_cast<int64_t>(nValue);
        return true;
    }
    case PLIST_REAL: {
        double fValue = 0.0;
        plist_get_real_val(lpNode, &fValue);
        value = fValue;
        return true;
    }
    case PLIST_DATE: {
        int32_t nSeconds = 0, nMicroseconds = 0;
        plist_get_date_val(lpNode, &nSeconds, &nMicroseconds);
        // A date of 60 seconds and 500000 microseconds becomes 978307200 + 60 + 0.5 = 978307260.5.
        value = vrxPlist::kReferenceDateSeconds + nSeconds + nMicroseconds / 1e6;
        return true;
    }
    case PLIST_STRING: {
        uint64_t nLength = 0;
        // The pointer refers to the node's own storage, so it is copied and not freed here. The
        // explicit length keeps any zero character in the copy, where isPlainText can see it.
        const char *lpText = plist_get_string_ptr(lpNode, &nLength);
        std::string szText = lpText ? std::string(lpText, static_cast<size_t>(nLength)) : std::string();
        if (!vrxValues::isPlainText(szText)) {
            szWhy = "a string is not plain UTF-8";
            return false;
        }
        value = std::move(szText);
        return true;
    }
    case PLIST_DATA: {
        uint64_t nLength = 0;
        const char *lpBytes = plist_get_data_ptr(lpNode, &nLength);
        const uint8_t *lpStart = reinterpret_cast<const uint8_t *>(lpBytes);
        // Null data gives equal start and end pointers, and so an empty byte vector.
        value = vrxValue::binary(std::vector<uint8_t>(lpStart, lpBytes ? lpStart + nLength : lpStart));
        return true;
    }
    case PLIST_ARRAY: {
        value = vrxValue::array();
        const uint32_t nCount = plist_array_get_size(lpNode);
        for (uint32_t i = 0; i < nCount; i++) {
            vrxValue child;
            if (!fromNode(plist_array_get_item(lpNode, i), child, szWhy))
                return false;
            value.push_back(std::move(child));
        }
        return true;
    }
    case PLIST_DICT: {
        value = vrxValue::object();
        plist_dict_iter lpIter = nullptr;
        plist_dict_new_iter(lpNode, &lpIter);
        bool bOk = true;
        while (bOk) {
            char *lpszKey = nullptr;
            plist_t lpChild = nullptr;
            plist_dict_next_item(lpNode, lpIter, &lpszKey, &lpChild);
            // A null child marks the end of the dictionary, not an error, so bOk stays true.
            if (!lpChild) {
                free(lpszKey);
                break;
            }
            std::string szKey = lpszKey ? lpszKey : "";
            // libplist allocates a copy of the key for each step, and the caller frees it. Copying
            // it to szKey first lets it be released before any of the branches below.
            free(lpszKey);
            vrxValue child;
            if (!vrxValues::isPlainText(szKey)) {
                szWhy = "a key is not plain UTF-8";
                bOk = false;
            } else if (fromNode(lpChild, child, szWhy)) {
                value[szKey] = std::move(child);
            } else {
                bOk = false;
            }
        }
        // The iterator is a plain allocation that the caller frees; failures leave the loop
        // through bOk rather than returning, so that they reach this line.
        free(lpIter);
        return bOk;
    }
    default:
        szWhy = "it holds a value of no settings kind";
        return false;
    }
}

} // namespace

namespace vrxPlist {

// The depth test has to come first, because countValues, sizeBound and firstFault recurse without
// a limit.
std::string whyNotStorable(const vrxValue &value, int32_t nDepthAbove) {
    const int32_t nAllowed = KPlistShape::kMaxDepth - nDepthAbove;
    if (containerDepth(value, nAllowed) > nAllowed)
        return "its containers nest deeper than " + std::to_string(nAllowed) + " levels";
    if (countValues(value) > KPlistShape::kMaxValues)
        return "it holds more than " + std::to_string(KPlistShape::kMaxValues) + " values";
    if (sizeBound(value) > static_cast<int64_t>(kMaxListSize))
        return "its list could be larger than " + std::to_string(kMaxListSize) + " bytes";
    return firstFault(value);
}

int64_t countValues(const vrxValue &value) {
    int64_t nCount = 1;
    // Counts the keys; the loop below adds the members' values. {"a": [1, 2]} gives 1 object, 1
    // key, 1 array and 2 numbers, so 5.
    if (value.is_object())
        nCount += static_cast<int64_t>(value.size());
    if (value.is_structured())
        for (const auto &child : value)
            nCount += countValues(child);
    return nCount;
}

int64_t sizeBound(const vrxValue &value) {
    return kListFrameBound + objectsBound(value);
}

bool toBinary(const vrxValue &value, std::string &szBytes, std::string *lpszWhy) {
    szBytes.clear();
    const std::string szFault = whyNotStorable(value);
    if (!szFault.empty()) {
        setPlistWhy(lpszWhy, szFault);
        return false;
    }
    // The holder owns the tree from here on, so the early return below frees it too.
    PlistHolder root(toNode(value));
    char *lpBytes = nullptr;
    uint32_t nSize = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &lpBytes, &nSize);
    if (!lpBytes) {
        setPlistWhy(lpszWhy, "the plist library wrote nothing");
        return false;
    }
    szBytes.assign(lpBytes, nSize);
    // The buffer belongs to libplist's allocator and goes back through its own function, after the
    // bytes have been copied.
    plist_to_bin_free(lpBytes);
    return true;
}

bool fromBinary(std::string_view szBytes, vrxValue &value, std::string *lpszWhy) {
    value = nullptr;
    // This limit also keeps the later cast of the size to uint32_t from losing bits.
    if (szBytes.size() > kMaxListSize) {
        setPlistWhy(lpszWhy, "larger than " + std::to_string(kMaxListSize) + " bytes");
        return false;
    }
    // Must run before plist_from_bin, and it bounds the nesting that fromNode later recurses
    // through.
    if (!KPlistShape::isBinaryWithPlainStrings(szBytes.data(), szBytes.size())) {
        setPlistWhy(lpszWhy, "not a binary property list within the reader's bounds, or a string in it holds a zero");
        return false;
    }
    plist_t lpRoot = nullptr;
    plist_from_bin(szBytes.data(), static_cast<uint32_t>(szBytes.size()), &lpRoot);
    PlistHolder root(lpRoot);
    if (!lpRoot) {
        setPlistWhy(lpszWhy, "the plist library cannot read it");
        return false;
    }
    std::string szWhy;
    vrxValue parsed;
    if (!fromNode(lpRoot, parsed, szWhy)) {
        setPlistWhy(lpszWhy, szWhy);
        return false;
    }
    // The caller's value is filled only once the whole tree has converted; on failure it remains
    // the null set at the start.
    value = std::move(parsed);
    return true;
}

} // namespace vrxPlist
