#pragma once
// The font of names that are the player's own rather than the game's: the titles, albums and
// artists of the player's songs and the songs' file names, which may be written in Japanese
// whatever the game's language. It is the small font with its Japanese page beside the Latin
// one: in Japanese the game's own small font; in any other language a font made for the purpose,
// whose Japanese page is loaded for as long as the font lives when nothing had it loaded. The
// song picker draws its rows with one and the player's music panel its song display.

#include <cstdint>

class GText;

class GNamesFont {
public:
    /** Opens the font for the game's language. */
    explicit GNamesFont(const char *lpszLanguage);
    /** Deletes the font it made and unloads the page it loaded. */
    ~GNamesFont();
    GNamesFont(const GNamesFont &) = delete;
    GNamesFont &operator=(const GNamesFont &) = delete;

    GText *font() const { return _lpFont; }

    /** Whether a text holds a character that the game's small font has no glyph for: a name
     *  that needs this font. */
    static bool isNeededFor(const char *lpszText);

private:
    GText *_lpFont = nullptr;
    /** The font and its page when this made or loaded them; -1 for none. */
    GText *_lpOwnFont = nullptr;
    int32_t _nLoadedPage = -1;
};
