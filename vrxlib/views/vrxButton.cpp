// Buttons: a look per state, the current one shown.

#include "vrxButton.h"

#include "vrxCanvas.h"
#include "vrxImage.h"
#include "vrxLabel.h"

#include <algorithm>

namespace {

/** The tint of a picture darkened while its button is pressed. */
constexpr vrxColor kPressedShade = {0.6f, 0.6f, 0.6f, 1};

size_t slotOf(vrxControlState state) {
    // A negative state turns into a huge number here, so the one comparison sends every value
    // outside the table, COUNT included, to the normal state's slot.
    const auto n = static_cast<size_t>(state);
    return n < static_cast<size_t>(vrxControlState::COUNT) ? n : 0;
}

} // namespace

vrxButton::vrxButton(const vrxRect &frame) : vrxControl(frame), _lpTitle(std::make_shared<vrxLabel>()) {
    // The normal state's look is the fallback for the others, so its colour must be set before
    // updateTitle reads it.
    _looks[0].titleColor = vrxColor::white();
    _lpTitle->setTextAlignment(vrxTextAlignment::CENTER);
    _lpTitle->setFont({15, true});
    // As a subview the title is drawn after drawContent, and so lies over the picture.
    addSubview(_lpTitle);
    updateTitle();
}

vrxControlState vrxButton::state() const {
    if (!isEnabled())
        return vrxControlState::DISABLED;
    if (isHighlighted())
        return vrxControlState::HIGHLIGHTED;
    if (isSelected())
        return vrxControlState::SELECTED;
    return vrxControlState::NORMAL;
}

void vrxButton::setBackgroundImage(vrxControlState state, std::shared_ptr<vrxImage> lpImage) {
    // The title needs no update here, because the picture is looked up afresh at each draw.
    _looks[slotOf(state)].lpImage = std::move(lpImage);
}

const std::shared_ptr<vrxImage> &vrxButton::backgroundImage(vrxControlState state) const {
    return _looks[slotOf(state)].lpImage;
}

void vrxButton::setTitle(vrxControlState state, const std::string &szTitle) {
    StateLook &l = _looks[slotOf(state)];
    l.szTitle = szTitle;
    // The flag tells an empty title from none: a state given "" shows no text instead of the
    // normal state's title.
    l.bHasTitle = true;
    updateTitle();
}

const std::string &vrxButton::title(vrxControlState state) const {
    return _looks[slotOf(state)].szTitle;
}

void vrxButton::setTitleColor(vrxControlState state, const vrxColor &color) {
    // A clear colour counts as unset, so it cannot be used to hide one state's title; an empty
    // title does that.
    _looks[slotOf(state)].titleColor = color;
    updateTitle();
}

void vrxButton::setTitleFont(const vrxFont &font) {
    _lpTitle->setFont(font);
}

void vrxButton::setTitleInsets(float fLeft, float fRight) {
    // Negative insets count as 0, so the title never reaches beyond the bounds.
    _fTitleLeft = std::max(fLeft, 0.0f);
    _fTitleRight = std::max(fRight, 0.0f);
    updateTitle();
}

void vrxButton::setTitleLines(int32_t nLines) {
    _lpTitle->setNumberOfLines(std::max(nLines, 1));
}

vrxRect vrxButton::titleFrame() const {
    const vrxSize size = bounds().size;
    // A button 100 wide with insets of 30 and 10 gives a title at x = 30, 60 wide. Insets wider
    // than the button give a width of 0, not a negative one.
    return vrxRect::make(_fTitleLeft, 0, std::max(size.width - _fTitleLeft - _fTitleRight, 0.0f), size.height);
}

const vrxButton::StateLook &vrxButton::look(vrxControlState state) const {
    return _looks[slotOf(state)];
}

const std::shared_ptr<vrxImage> &vrxButton::currentBackgroundImage() const {
    const StateLook &l = look(state());
    // The result refers to a stored look, not to a copy, so it follows later changes to that look.
    // It is null when neither state has a picture.
    return l.lpImage ? l.lpImage : _looks[0].lpImage;
}

const std::string &vrxButton::currentTitle() const {
    const StateLook &l = look(state());
    return l.bHasTitle ? l.szTitle : _looks[0].szTitle;
}

void vrxButton::sizeToFit() {
    const std::shared_ptr<vrxImage> &lpImage = currentBackgroundImage();
    // Without a picture the size is left alone.
    if (!lpImage)
        return;
    vrxRect b = bounds();
    b.size = {static_cast<float>(lpImage->width()), static_cast<float>(lpImage->height())};
    setBounds(b);
    updateTitle();
}

void vrxButton::drawContent(vrxCanvas &canvas, const vrxRect &bounds) {
    // The title follows a size set since the last change of state.
    if (_lpTitle->frame() != titleFrame())
        updateTitle();
    // A button without a picture draws only its title.
    if (const std::shared_ptr<vrxImage> &lpImage = currentBackgroundImage())
        canvas.drawImage(lpImage, bounds,
                         _bDarkenWhenHighlighted && isHighlighted() ? kPressedShade : vrxColor::white());
}

void vrxButton::stateChanged() {
    updateTitle();
}

void vrxButton::didMoveToSuperview() {
    updateTitle();
}

void vrxButton::updateTitle() {
    const StateLook &l = look(state());
    _lpTitle->setText(currentTitle());
    // Text and colour fall back separately: a state with its own title but no colour shows that
    // title in the normal state's colour.
    _lpTitle->setTextColor(l.titleColor.isClear() ? _looks[0].titleColor : l.titleColor);
    _lpTitle->setFrame(titleFrame());
}
