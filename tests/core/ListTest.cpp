// The intrusive list: ends, count and links after every step of add/remove sequences, and
// refusal of elements that are not in the list.

#include "CoreTestLog.h"
#include "KList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// Runs the list through scripted adds and removals and compares it after each step with a
// std::deque that received the same operation. The shared check walks the links from both ends and
// matches ids, count and end pointers against the expected order. The other tests cover what such
// a script does not show: the links a removed element keeps, who deletes the elements, and which
// removals are refused and logged. The links live inside the elements, so an element must keep its
// address while it is listed.
struct Item : KObjectListable {
    explicit Item(int n) : nId(n) {}
    int nId;
};

constinit KList<Item> g_constantList; // the list needs no run-time construction

enum class Op { Tail, Head, Remove };
// nItem is both the index into the test's four elements and the expected id, so it must stay
// within 0 to 3.
struct Step {
    Op op;
    int nItem;
};
// lpszName becomes part of the generated test name, so it must be unique and use only letters,
// digits and underscores.
struct ListCase {
    const char *lpszName;
    std::vector<Step> steps;
};

/** Checks count, ends and the links in both directions against the expected order. */
void expectOrder(const KList<Item> &list, const std::deque<int> &expected, const std::string &szWhere) {
    SCOPED_TRACE(szWhere);
    // A failed ASSERT leaves only this function; the calling test goes on with its next step.
    ASSERT_EQ(list._nCount, static_cast<int32_t>(expected.size()));
    // Both ends are null or neither is. The last block relies on this when it tests the head alone
    // and then reads through the tail.
    ASSERT_EQ(list._lpHead == nullptr, list._lpTail == nullptr);
    std::vector<int> forward, backward;
    // The size limit ends the walk even if the links form a ring: with three expected elements it
    // stops after a fourth, and the extra id makes the comparison fail.
    for (KObjectListable *lpCur = list._lpHead; lpCur && forward.size() <= expected.size(); lpCur = lpCur->_lpNext)
        forward.push_back(static_cast<Item *>(lpCur)->nId);
    for (KObjectListable *lpCur = list._lpTail; lpCur && backward.size() <= expected.size(); lpCur = lpCur->_lpPrev)
        backward.push_back(static_cast<Item *>(lpCur)->nId);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, std::vector<int>(expected.begin(), expected.end()));
    EXPECT_EQ(backward, forward);
    if (list._lpHead) {
        EXPECT_EQ(list._lpHead->_lpPrev, nullptr);
        EXPECT_EQ(list._lpTail->_lpNext, nullptr);
    }
}

class ListSequenceTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListSequenceTest, KeepsEndsCountAndLinks) {
    // All four elements exist before the first address is taken, because growth of the vector
    // moves them.
    std::vector<Item> items;
    for (int i = 0; i < 4; i++)
        items.emplace_back(i);
    KList<Item> list;
    std::deque<int> model;
    int nStep = 0;
    for (const Step &step : GetParam().steps) {
        Item *lpItem = &items[static_cast<size_t>(step.nItem)];
        switch (step.op) {
        case Op::Tail:
            list.addToTail(lpItem);
            model.push_back(step.nItem);
            break;
        case Op::Head:
            list.addToHead(lpItem);
            model.push_front(step.nItem);
            break;
        case Op::Remove:
            list.remove(lpItem);
            // A Remove step must name an item that is in the model, since erasing end() is
            // undefined.
            model.erase(std::find(model.begin(), model.end(), step.nItem));
            break;
        }
        expectOrder(list, model, "after step " + std::to_string(nStep++));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ListSequenceTest,
    testing::Values(
        ListCase{"TailAdds", {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Tail, 2}}},
        ListCase{"HeadAdds", {{Op::Head, 0}, {Op::Head, 1}, {Op::Head, 2}}},
        ListCase{"RemoveOnly", {{Op::Tail, 0}, {Op::Remove, 0}}},
        ListCase{"RemoveHead", {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Tail, 2}, {Op::Remove, 0}}},
        ListCase{"RemoveMiddle", {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Tail, 2}, {Op::Remove, 1}}},
        ListCase{"RemoveTail", {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Tail, 2}, {Op::Remove, 2}}},
        ListCase{"MoveToFront", {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Tail, 2}, {Op::Remove, 2}, {Op::Head, 2}}},
        ListCase{"RefillAfterEmpty",
                 {{Op::Head, 0}, {Op::Remove, 0}, {Op::Head, 0}, {Op::Tail, 1}, {Op::Remove, 1}, {Op::Tail, 3}}},
        ListCase{"EmptyFromBothEnds",
                 {{Op::Tail, 0}, {Op::Tail, 1}, {Op::Head, 2}, {Op::Remove, 2}, {Op::Remove, 1}, {Op::Remove, 0}}}),
    [](const testing::TestParamInfo<ListCase> &caseInfo) { return std::string(caseInfo.param.lpszName); });

TEST(ListTest, RemovedElementKeepsItsLinks) {
    Item a(0), b(1), c(2);
    KList<Item> list;
    list.addToTail(&a);
    list.addToTail(&b);
    list.addToTail(&c);
    list.remove(&b);
    // The neighbours now point past b, yet b still points at both, so its next element can be read
    // after the removal.
    EXPECT_EQ(b._lpPrev, &a);
    EXPECT_EQ(b._lpNext, &c);
}

TEST(ListTest, DeletingTheListLeavesElementsAlone) {
    Item a(0), b(1);
    auto *lpList = new KList<Item>();
    lpList->addToTail(&a);
    lpList->addToTail(&b);
    // The elements are on the stack, so a list that deleted them would break here.
    delete lpList;
    EXPECT_EQ(a._lpNext, &b);
    EXPECT_EQ(b._lpPrev, &a);
    EXPECT_EQ(g_constantList._nCount, 0);
}

struct OwnedItem : Item {
    explicit OwnedItem(int n, int &nDeleted) : Item(n), lpDeleted(&nDeleted) {}
    // Counts through a pointer, so the counter must outlive the item.
    ~OwnedItem() override { ++*lpDeleted; }
    int *lpDeleted;
};

TEST(ListTest, DeleteAllEmptiesAnOwnersListAndStopsAtABrokenOne) {
    int nDeleted = 0;
    KList<OwnedItem> list;
    for (int i = 0; i < 3; i++)
        list.addToTail(new OwnedItem(i, nDeleted));
    kDeleteAll(list);
    EXPECT_EQ(nDeleted, 3);
    EXPECT_EQ(list._nCount, 0);
    EXPECT_EQ(list._lpHead, nullptr);
    EXPECT_EQ(list._lpTail, nullptr);
    kDeleteAll(list); // nothing left: nothing happens

    // A head whose links disagree with the list is refused: the walk stops instead of looping.
    coretest::ScopedLog log;
    OwnedItem stray(9, nDeleted);
    KList<OwnedItem> broken;
    broken._lpHead = broken._lpTail = &stray;
    broken._nCount = 1;
    // A head must have no predecessor; this one names itself, so it is neither removed nor deleted
    // and the count stays at 3.
    stray._lpPrev = &stray;
    kDeleteAll(broken);
    EXPECT_EQ(nDeleted, 3);
    EXPECT_EQ(broken._lpHead, &stray);
}

TEST(ListTest, ForeignElementsAreRefusedAndReported) {
    coretest::ScopedLog log;
    Item a(0), b(1), stray(2), other(3);
    KList<Item> list, otherList;
    list.addToTail(&a);
    list.addToTail(&b);
    otherList.addToTail(&other);

    list.remove(&stray);  // in no list
    // As an only element it has null links on both sides, so its links do not tell which list
    // holds it.
    list.remove(&other);  // the only element of another list
    list.remove(nullptr);
    list.remove(&a);
    list.remove(&a);  // already removed

    expectOrder(list, {1}, "after refused removals");
    expectOrder(otherList, {3}, "other list");
    auto messages = log.messages();
    // Four refusals: the stray, the foreign element, null and the second removal of a. The first
    // removal of a is valid and logs nothing.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string &m) { return m.rfind("System: assertion failed", 0) == 0; }),
              4);
}

} // namespace
