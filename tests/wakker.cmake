# Keeping the screen awake, against a stand-in for the desktop's screen saver service
# (wakker_dienst.py, Python with GObject introspection) on a private session bus, which
# dbus-run-session starts in front of the test and takes down after it.
if(UNIX AND NOT APPLE)
    add_executable(tst_dbuswakker ${CMAKE_CURRENT_LIST_DIR}/tst_dbuswakker.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/Stderrvanger.h)
    target_link_libraries(tst_dbuswakker PRIVATE Qt6::Test klok_warnings klok_wakker)
    add_test(NAME tst_dbuswakker
        COMMAND dbus-run-session --config-file=${CMAKE_CURRENT_LIST_DIR}/wakker_bus.conf --
                $<TARGET_FILE:tst_dbuswakker>)
    set_tests_properties(tst_dbuswakker PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;KLOK_WAKKERDIENST=${CMAKE_CURRENT_LIST_DIR}/wakker_dienst.py"
        TIMEOUT 120)

    # The real program on a virtual X server: with the stand-in, without it, without a bus,
    # and without a bus nor a standard error to tell it on.
    foreach(manier dienst geen_dienst geen_bus gesloten_stderr)
        add_test(NAME programma_wakker_${manier}
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/programma_wakker.sh $<TARGET_FILE:klok>
                         ${manier})
        set_tests_properties(programma_wakker_${manier} PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8"
            SKIP_RETURN_CODE 77
            TIMEOUT 120)
    endforeach()
endif()
