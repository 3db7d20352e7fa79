# Puts the starter settings at NAAR unless a klok.ini already stands there: the settings
# that an operator has made beside the program are never overwritten.
#
#   cmake -DVAN=resources/klok.ini -DNAAR=<folder>/klok.ini -P NieuweIni.cmake
if(NOT EXISTS "${NAAR}")
    file(COPY_FILE "${VAN}" "${NAAR}")
endif()
