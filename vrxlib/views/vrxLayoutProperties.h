#pragma once
// The values of layout nodes (internal to the layout reader): rectangles, sizes, colours and
// the properties of each kind of view. Every reader logs what it leaves out, naming the node.

#include "vrxColor.h"
#include "vrxGeometry.h"
#include "vrxValue.h"

#include <string>

class vrxView;
struct vrxLayoutContext;

/** The largest coordinate or size a layout may give, in points. */
constexpr float kVrxLayoutMaxPoints = 100000;

/** [x, y, w, h] of finite numbers within the limit (sizes not negative). */
bool vrxLayoutRect(const vrxValue &value, vrxRect &rect);
/** [a, b] of finite numbers within the limit. */
bool vrxLayoutPair(const vrxValue &value, float &a, float &b);
/** "#RRGGBB" or "#RRGGBBAA". */
bool vrxLayoutColor(const vrxValue &value, vrxColor &color);

/** Sets what a node says of the view, by the view's kind; szWhere names the node in log lines. */
void vrxApplyLayoutNode(vrxView &view, const vrxValue &node, const vrxLayoutContext &context,
                        const std::string &szWhere);
