# The Debian package, made by CPack (scripts/package.sh): both programs and
# what cmake/install.cmake installs, with the libraries they link found by
# dpkg-shlibdeps and what they load at run time added by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELMORA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <support@velmora.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # velmora-configurator_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.example/)
set(CPACK_STRIP_FILES ON)

# The control file's Description is English only: dpkg has no field for a
# translation (Debian translates descriptions apart from the packages).
# The Russian texts are in the desktop entry and the metainfo.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "EEPROM configurator for Velmora GSM alarms")
set(CPACK_PACKAGE_DESCRIPTION [[
Velmora EEPROM Configurator is for the people who install the Velmora GSM
alarm (8 alarm channels, up to 10 SMS recipients, PIC16 microcontroller).
The alarm's settings are entered in one window (in Russian): each
channel's trigger delay, contact state and purpose, the arming, SMS and
relay delays, and the ten SMS recipient numbers. The window shows the
alarm's EEPROM contents and saves the Intel HEX lines that carry them into
the data EEPROM area of the firmware file, or writes them straight into a
copy of the firmware file; it also reads the settings back from a saved
file, a firmware file or an EEPROM read-back, compares them with such a
file, and makes a one-page settings sheet (PDF, in Russian) for the
customer.

The command-line tool velmora-eeprom does the same without a display.]])

# The libraries the programs link, found by dpkg-shlibdeps (libharu and
# zlib among them), and what the programs need besides them: the Liberation
# fonts the window's layout is measured with, the DejaVu fonts the settings
# sheet is set in, Qt's Russian translations, and the Qt platform plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n, qt6-qpa-plugins")
# The desktop's own file dialog (the user's places, recent files and drives):
# Qt loads the GTK platform theme by itself on GNOME, Cinnamon, MATE, Xfce and
# LXDE; the XDG portal theme serves where QT_QPA_PLATFORMTHEME=xdgdesktopportal
# is set (the portal's dialog, KDE's on Plasma). Without either the window
# shows Qt's own dialog, in Russian. The completion of velmora-eeprom's
# commands and options is installed where bash-completion looks; without
# bash-completion, bash never reads it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, bash-completion")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-xdgdesktopportal-platformtheme")

include(CPack)
