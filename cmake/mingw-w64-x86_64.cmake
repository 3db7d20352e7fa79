# Cross-building for 64-bit Windows with Debian's MinGW-w64, the variant with POSIX
# threads (package g++-mingw-w64-x86-64-posix): Qt's threads and C++'s std::thread need
# its winpthreads runtime.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKLOK_WINDOWS_QT=<Qt for Windows> -DQT_HOST_PATH=/usr ...
#
# KLOK_WINDOWS_QT is the prefix a Qt for Windows was installed to (scripts/windows.sh
# builds one); Qt's build itself is configured with this file and without it.
# KLOK_WINDOWS_BIBLIOTHEKEN lists the prefixes of other libraries built for Windows
# (libqrencode), each installed to a prefix of its own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(klok_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${klok_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${klok_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${klok_mingw}-windres)

# Libraries, headers and CMake packages only from the Windows side: the host's own (its
# zlib, its Qt) must never end up in a Windows program. Programs (moc, rcc, makensis)
# are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${klok_mingw})
if(KLOK_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${KLOK_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${KLOK_WINDOWS_QT}")
endif()
set(klok_pkgconfig)
foreach(klok_prefix IN LISTS KLOK_WINDOWS_BIBLIOTHEKEN)
    list(APPEND CMAKE_FIND_ROOT_PATH "${klok_prefix}")
    list(APPEND klok_pkgconfig "${klok_prefix}/lib/pkgconfig")
endforeach()
# pkg-config reads only those libraries' .pc files: the host's would hand a Windows build
# the host's own libraries. The environment is the whole configure run's, and the checks
# CMake compiles read this file again: they must see the same list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KLOK_WINDOWS_BIBLIOTHEKEN)
list(JOIN klok_pkgconfig ":" klok_pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} "${klok_pkgconfig}")
unset(ENV{PKG_CONFIG_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
