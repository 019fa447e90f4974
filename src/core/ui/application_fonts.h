#pragma once

#include <QString>
#include <QStringList>

// The font families the client draws with, loaded once at start-up.
class ApplicationFonts {
public:
    static constexpr auto montserrat = "Montserrat";
    static constexpr auto overpass = "Overpass";
    static constexpr auto varelaRound = "Varela Round";
    static constexpr auto roboto = "Roboto";
    static constexpr auto lato = "Lato";
    static constexpr auto materialIcons = "Material Icons";
    static constexpr auto fontAwesome = "Font Awesome 6 Free";

    // Loads every font file of the font folder; returns the families registered.
    static QStringList load();

    // The font folder: BRENVOX_FONT_DIR from the environment, else the build tree's fonts folder.
    static QString fontDirectory();
};
