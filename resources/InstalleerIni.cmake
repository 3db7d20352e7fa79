# Installs the starter settings as the system-wide default, klok/klok.ini in the XDG
# configuration folder of the install: /etc/xdg for an install into /usr (as the Debian
# package does), /etc/opt/... for one into /opt/..., and otherwise the prefix's own
# etc/xdg, so that an install into /usr/local or a home folder writes nothing outside its
# prefix and never replaces a file that a package owns. An existing file is kept: it may
# hold the settings that the administrator chose for every user of the machine.
#
# Run by the install step, with klok_ini (the file) and klok_sysconfdir set.
if(IS_ABSOLUTE "${klok_sysconfdir}")
    set(klok_etc "${klok_sysconfdir}")
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/")
    set(klok_etc "/etc")
elseif(CMAKE_INSTALL_PREFIX MATCHES "^/opt/")
    set(klok_etc "/etc${CMAKE_INSTALL_PREFIX}")
else()
    set(klok_etc "${CMAKE_INSTALL_PREFIX}/${klok_sysconfdir}")
endif()
set(klok_doel "${klok_etc}/xdg/klok")
if(EXISTS "$ENV{DESTDIR}${klok_doel}/klok.ini")
    message(STATUS "Keeping: $ENV{DESTDIR}${klok_doel}/klok.ini")
else()
    file(INSTALL "${klok_ini}" DESTINATION "${klok_doel}")
endif()
