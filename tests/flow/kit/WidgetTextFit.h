#pragma once
// The labels of a widget tree that run out of their place, measured with their own font, kerning
// and zoom (no drawing) and judged by the text-fit check (tests/textfit): a button's label out of
// the button less an inset on each side for its rounded ends, any other label out of the widget
// it sits on, and a fitted label below three quarters of its style's size. Widgets that are never
// seen (a blending factor of 0, here or above) are passed over. The labels of a text with line
// breaks are measured line by line.

#include <string>
#include <vector>

class KWidget;

namespace flowtest {

/** One line per label out of place: its text, where it runs and the room it has (or its size). */
std::vector<std::string> labelsOutOfPlace(const KWidget *lpRoot, float fButtonInset);
/** A test failure, named by lpszWhat, for each label out of place (and for a missing widget). */
void expectLabelsInPlace(const KWidget *lpRoot, float fButtonInset, const char *lpszWhat);

} // namespace flowtest
