# The build puts the starter settings beside the program only where no klok.ini stands
# yet: an operator's own settings in the build folder survive every build.
#
#   cmake -DSCRIPT=resources/NieuweIni.cmake -DVAN=resources/klok.ini -DMAP=<scratch> -P nieuwe_ini.cmake
file(REMOVE_RECURSE "${MAP}")
file(MAKE_DIRECTORY "${MAP}")

function(bouw)
    execute_process(COMMAND ${CMAKE_COMMAND} -DVAN=${VAN} -DNAAR=${MAP}/klok.ini -P ${SCRIPT}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "NieuweIni.cmake failed: ${status}")
    endif()
endfunction()

# None there: the starter settings, byte for byte.
bouw()
file(SHA256 "${VAN}" verwacht)
file(SHA256 "${MAP}/klok.ini" gekregen)
if(NOT gekregen STREQUAL verwacht)
    message(FATAL_ERROR "the starter settings were not put beside the program")
endif()

# The operator's own: kept as they are.
file(WRITE "${MAP}/klok.ini" "[Algemeen]\r\nTijd01=30\r\n")
file(SHA256 "${MAP}/klok.ini" verwacht)
bouw()
file(SHA256 "${MAP}/klok.ini" gekregen)
if(NOT gekregen STREQUAL verwacht)
    message(FATAL_ERROR "the operator's klok.ini was overwritten")
endif()
file(REMOVE_RECURSE "${MAP}")
