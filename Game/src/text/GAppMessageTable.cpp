// The message names of ids 1000 to 1377, as they appear in language files, made from the one
// list of GMessageIds.h; ids without a name hold "", which no entry can match, so the search
// goes on past them.

#include "GApp.h"
#include "GMessageIds.h"

namespace {

#define G_MESSAGE_ID(nId, name) nId,
#define G_MESSAGE_GAP_ID(nId) nId,
constexpr uint32_t g_nListedIds[] = {G_MESSAGE_LIST(G_MESSAGE_ID, G_MESSAGE_GAP_ID)};
#undef G_MESSAGE_ID
#undef G_MESSAGE_GAP_ID

constexpr bool listsEveryIdInOrder() {
    if (sizeof(g_nListedIds) / sizeof(g_nListedIds[0]) != GApp::kMessageCount)
        return false;
    for (uint32_t i = 0; i < GApp::kMessageCount; i++) {
        if (g_nListedIds[i] != GApp::kFirstMessage + i)
            return false;
    }
    return true;
}
static_assert(listsEveryIdInOrder(), "the message list holds every id from 1000 to 1377 once, in order");

} // namespace

#define G_MESSAGE_NAME(nId, name) #name,
#define G_MESSAGE_GAP(nId) "",
const char *const GApp::_lpszIdTable[GApp::kMessageCount + 1] = {
    G_MESSAGE_LIST(G_MESSAGE_NAME, G_MESSAGE_GAP) nullptr,
};
#undef G_MESSAGE_NAME
#undef G_MESSAGE_GAP
