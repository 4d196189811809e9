#pragma once
// A widget root on a fake 800 x 600 window, with the tree's statics reset around each test,
// and helpers that send pointer events through the game's event callback.

#include "FakeWindow.h"
#include "KInput.h"
#include "KWidget.h"

#include <gtest/gtest.h>

#include <memory>

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        KInput::reset();
        KWidget::_nXMouse = KWidget::_nYMouse = -1;
        _lpRoot = std::make_unique<KWidget>(&_window);
    }
    void TearDown() override {
        _lpRoot.reset();
        KWidget::_lpGameEvents = nullptr;
        KInput::reset();
    }

    static bool send(int32_t nType, int32_t x, int32_t y) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = x;
        event.nMouseY = y;
        return KWidget::dispatchEvent(&event);
    }
    static void moveTo(int32_t x, int32_t y) { send(K_EVENT_MOUSEMOVE, x, y); }
    static void press(int32_t x, int32_t y) {
        KInput::processTouchDown(x, y, 0);
        send(K_EVENT_MOUSEDOWN, x, y);
    }
    static void release(int32_t x, int32_t y) {
        KInput::processTouchDown(x, y, 2);
        send(K_EVENT_MOUSEUP, x, y);
    }
    /** A child in the normal state, so that it takes pointer events. */
    KWidget *addWidget(KWidget *lpParent, float x, float y, float w, float h) {
        KWidget *lpWidget = new KWidget(lpParent, x, y, w, h, 1.0f);
        lpWidget->setState(K_WIDGET_NORMAL);
        return lpWidget;
    }
    /** One frame of the given length drawing one layer. */
    static void frame(double fMillis, int32_t nLayer = 0) {
        KWidget::_fElapsedMillis = fMillis;
        KWidget::blitAllWidgets(nLayer);
    }

    FakeWindow _window;
    std::unique_ptr<KWidget> _lpRoot;
};
