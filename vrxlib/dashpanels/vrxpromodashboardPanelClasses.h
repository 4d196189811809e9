#pragma once
// The dashboard's panel classes for its layout files: "vrxpromodashboardGameIconsView",
// "vrxpromodashboardMainTitleView", "vrxpromodashboardLoadingView",
// "vrxpromodashboardWeeklyView" and "MMAnimatedGradientLabel", each made at the node's frame.

struct vrxLayoutContext;

/** Adds the panel classes to a layout's context (a class the context already has stays). */
void vrxpromodashboardAddPanelClasses(vrxLayoutContext &context);
