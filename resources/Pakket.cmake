# The Debian package: `cpack -G DEB` in the build folder makes klok_<version>_<arch>.deb
# of what `cmake --install` puts in place, under /usr.
set(CPACK_PACKAGE_NAME klok)
set(CPACK_PACKAGE_VENDOR "the klok developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen round clock for club competitions and tournaments")
set(CPACK_PACKAGE_DESCRIPTION
    "Put a laptop on a projector in the playing room and klok shows the
playing time of a round counting down in huge digits. When a set number of
minutes is left it sounds a warning signal and turns to the warning colour;
at the end it sounds the changeover signal, counts the changeover down in
its own colour and starts the next round by itself, all evening, without
the operator. The texts of the program are Dutch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(KLOK_ONDERHOUDER "klok developers <klok@example.org>" CACHE STRING
    "The Maintainer of the Debian package: a name and an e-mail address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KLOK_ONDERHOUDER}")
# The libraries come from dpkg-shlibdeps; Qt's platform plugins, without which no window
# can open, are loaded at run time and so are named here. The room's window reads the
# screens through a class of Qt's own that keeps no promise across Qt's releases, so the
# package holds to the Qt it was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-base-abi (= ${Qt6_VERSION})")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")

# The starter settings in /etc are the administrator's to change: dpkg keeps their changes.
file(WRITE ${CMAKE_BINARY_DIR}/pakket/conffiles "/etc/xdg/klok/klok.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/pakket/conffiles)

include(CPack)
