#pragma once
// A button: a picture and a title for each state (normal, highlighted, selected, disabled), the
// state's own where it has one and the normal state's otherwise. The title is a label over the
// picture, centred in the bounds less the title's insets (the part of a picture that shows a
// symbol beside the title).

#include "vrxControl.h"
#include "vrxText.h"

#include <array>
#include <memory>
#include <string>

class vrxImage;
class vrxLabel;

enum class vrxControlState : int32_t { NORMAL = 0, HIGHLIGHTED, SELECTED, DISABLED, COUNT };

class vrxButton : public vrxControl {
public:
    explicit vrxButton(const vrxRect &frame = {});

    /** Disabled first, then highlighted, then selected, else normal. */
    vrxControlState state() const;

    void setBackgroundImage(vrxControlState state, std::shared_ptr<vrxImage> lpImage);
    const std::shared_ptr<vrxImage> &backgroundImage(vrxControlState state) const;
    void setTitle(vrxControlState state, const std::string &szTitle);
    const std::string &title(vrxControlState state) const;
    /** Unset colours (clear) fall back to the normal state's; white by default. */
    void setTitleColor(vrxControlState state, const vrxColor &color);
    /** The title's font (bold 15 points by default). */
    void setTitleFont(const vrxFont &font);
    /** Points of the bounds left of and right of the title (none by default). */
    void setTitleInsets(float fLeft, float fRight);
    /** The most lines of the title, broken between words (one by default). */
    void setTitleLines(int32_t nLines);
    /** Where the title is drawn: the bounds less the title's insets (the title label takes this
     *  frame before it is drawn). */
    vrxRect titleFrame() const;

    /** What is shown now: the picture and title of the current state. */
    const std::shared_ptr<vrxImage> &currentBackgroundImage() const;
    const std::string &currentTitle() const;
    const vrxLabel &titleLabel() const { return *_lpTitle; }

    /** The bounds take the current picture's size; the centre stays. */
    void sizeToFit();

    /** On: the picture is drawn darker while the button is highlighted (a button with no
     *  pressed picture of its own shows the press so). Off by default. */
    bool adjustsImageWhenHighlighted() const { return _bDarkenWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool bDarken) { _bDarkenWhenHighlighted = bDarken; }

    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

protected:
    void stateChanged() override;
    void didMoveToSuperview() override;

private:
    struct StateLook {
        std::shared_ptr<vrxImage> lpImage;
        std::string szTitle;
        bool bHasTitle = false;
        vrxColor titleColor = vrxColor::clear();
    };
    const StateLook &look(vrxControlState state) const;
    /** The title label follows the state and the bounds. */
    void updateTitle();

    std::array<StateLook, static_cast<size_t>(vrxControlState::COUNT)> _looks;
    std::shared_ptr<vrxLabel> _lpTitle;
    float _fTitleLeft = 0, _fTitleRight = 0;
    bool _bDarkenWhenHighlighted = false;
};
