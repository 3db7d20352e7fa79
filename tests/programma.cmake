# The real program, as built, on a virtual X server (Xvfb), each test with a server, a
# window manager where it needs one, and a work folder of its own, all taken down again
# however the test ends. Skipped (77) where Xvfb, openbox, xdotool, x11-utils or
# ImageMagick are missing.
if(UNIX AND NOT APPLE)
    set(klok_artefacten ${CMAKE_BINARY_DIR}/artefacten)

    # The window maximised, the digits across its width, the panels along the bottom; the
    # screenshots are kept in the build folder.
    add_test(NAME programma_scherm_openbox
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_scherm.sh $<TARGET_FILE:klok>
                     ${klok_artefacten}/klok.png openbox)
    add_test(NAME programma_scherm_zonder_vensterbeheerder
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_scherm.sh $<TARGET_FILE:klok>
                     ${klok_artefacten}/klok-zonder-vensterbeheerder.png geen)

    # The panels inside a maximised window that stands beside a strip the window manager
    # keeps for itself (a fixed dock or panel).
    foreach(kant left right)
        add_test(NAME programma_rand_${kant}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_rand.sh $<TARGET_FILE:klok>
                         ${kant})
        set_tests_properties(programma_rand_${kant} PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 120)
    endforeach()

    # The room's window on a second monitor (Xvfb split by xrandr into LAPTOP and BEAMER):
    # on the projector with the keyboard left to the operator, unplugged and plugged in
    # mid-round; the laptop's resolution changed mid-round; the cover on one screen with
    # Escape and F11; the choice made in the display's menu and kept in klok.ini.
    foreach(geval beamer resolutie bedekking menu)
        add_test(NAME programma_zaal_${geval}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_zaal.sh $<TARGET_FILE:klok>
                         ${geval})
        set_tests_properties(programma_zaal_${geval} PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 180)
    endforeach()

    # The state in words on the room's window, read by OCR: paused, the last minutes, the
    # break and a changeover, each word at least 8 % of the projector's height; the
    # pictures (the README's) are kept in the build folder.
    add_test(NAME programma_zaalstand
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_zaalstand.sh $<TARGET_FILE:klok>
                     ${klok_artefacten})
    set_tests_properties(programma_zaalstand PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 300)

    # The room's window following every change of the monitors, checked from the X server:
    # each monitor away and back at another size, a mirror and back, the two swapped, a
    # third added and taken away, the operator's window moved onto the projector, a
    # monitor chosen by a name that another's begins with.
    foreach(geval laptop beamer spiegel wissel derde verplaatst naam)
        add_test(NAME programma_zaalvolg_${geval}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_zaalvolg.sh $<TARGET_FILE:klok>
                         ${geval})
        set_tests_properties(programma_zaalvolg_${geval} PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 180)
    endforeach()

    # The evening's start time a minute or so ahead by the real wall clock: the room's
    # window counts down to it, and round 1 begins by itself.
    add_test(NAME programma_aanvang
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_aanvang.sh $<TARGET_FILE:klok>)
    set_tests_properties(programma_aanvang PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 240)

    # klok.ini kept and written back on closing through the window manager, and on SIGTERM;
    # from a read-only program folder into the user's folder.
    add_test(NAME programma_ini_sluiten
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_ini.sh $<TARGET_FILE:klok> sluiten)
    add_test(NAME programma_ini_sigterm
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_ini.sh $<TARGET_FILE:klok> sigterm)
    add_test(NAME programma_ini_alleenlezen
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_ini.sh $<TARGET_FILE:klok> alleenlezen)
    # A full disk beside the program and in the user's folder: the old klok.ini stays whole
    # and standard error says why. An installed copy run by root: nothing beside it.
    foreach(manier vol vol_gebruiker geinstalleerd)
        add_test(NAME programma_ini_${manier}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_ini.sh $<TARGET_FILE:klok>
                         ${manier})
    endforeach()

    # A short evening, its signals heard on a private sound server's recorded sink; the
    # screenshots of its break and its end are kept in the build folder. It listens in
    # real time, so it runs alone.
    add_test(NAME programma_avond
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_avond.sh $<TARGET_FILE:klok>
                     ${klok_artefacten})
    set_tests_properties(programma_avond PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)

    # A click on a colour swatch opens the colour dialog; Escape closes it untouched.
    add_test(NAME programma_kleur
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_kleur.sh $<TARGET_FILE:klok>)

    # --help, --version and mistakes on the command line, without any display.
    if(KLOK_WEB)
        set(klok_met_web 1)
    else()
        set(klok_met_web 0)
    endif()
    add_test(NAME programma_opdrachtregel
             COMMAND ${CMAKE_COMMAND} -E env KLOK_WEB=${klok_met_web}
                     bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_opdrachtregel.sh
                     $<TARGET_FILE:klok> ${PROJECT_VERSION})

    # Logging off through a session manager of the test's own: the settings written when
    # the session asks, the clock running on when the logout is cancelled, and closed
    # when the session ends.
    pkg_check_modules(SM REQUIRED IMPORTED_TARGET sm ice)
    add_executable(sessiebeheerder sessiebeheerder.cpp)
    target_link_libraries(sessiebeheerder PRIVATE PkgConfig::SM klok_warnings)
    foreach(afloop annuleer sterf)
        add_test(NAME programma_sessie_${afloop}
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_sessie.sh $<TARGET_FILE:klok>
                         $<TARGET_FILE:sessiebeheerder> ${afloop})
    endforeach()

    # Killed many times while saving a klok.ini of 50 MB: the file is the old one or the
    # new one, whole. Not in a sanitizer build, which checks nothing in a killed process
    # and takes longer than the test allows to read a file that size.
    if(NOT (KLOK_SANITIZE OR KLOK_FUZZ))
        add_test(NAME programma_ini_sigkill
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_ini_sigkill.sh
                         $<TARGET_FILE:klok> 24)
        set_tests_properties(programma_ini_sigkill PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 900)
    endif()

    # The clock in another room: a real browser opens the program's page, follows every
    # tick within 50 ms of the program's own display, and notices when the program is
    # killed and when it is back. Under the sanitizers the program is slower by far, and
    # the bound is wider.
    if(KLOK_WEB)
        if(NOT TARGET schermwacht)
            pkg_check_modules(XDAMAGE REQUIRED IMPORTED_TARGET x11 xdamage)
            add_executable(schermwacht ${PROJECT_SOURCE_DIR}/bench/schermwacht.cpp)
            target_link_libraries(schermwacht PRIVATE PkgConfig::XDAMAGE klok_warnings)
        endif()
        if(KLOK_SANITIZE OR KLOK_FUZZ)
            set(klok_web_grens 250)
        else()
            set(klok_web_grens 50)
        endif()
        add_test(NAME programma_web
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_web.sh $<TARGET_FILE:klok>
                         $<TARGET_FILE:schermwacht> ${klok_artefacten}/web.png ${klok_web_grens})
        set_tests_properties(programma_web PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 300)
        # The director's phone and the TV in the bar, in a real browser at a phone's size.
        add_test(NAME programma_telefoon
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_telefoon.sh $<TARGET_FILE:klok>
                         ${klok_artefacten}/telefoon.png)
        set_tests_properties(programma_telefoon PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 300)
        # Strangers on the loopback attack the clock in the network, each attack for 10 s
        # against a program of its own, while an honest page follows the clock. It loads
        # the machine and times the ticks, so it runs alone.
        add_test(NAME programma_aanval
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programma_aanval.sh $<TARGET_FILE:klok>)
        set_tests_properties(programma_aanval PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" SKIP_RETURN_CODE 77 TIMEOUT 300
            RUN_SERIAL TRUE)
    endif()

    set_tests_properties(
        programma_opdrachtregel programma_scherm_openbox programma_scherm_zonder_vensterbeheerder
        programma_ini_sluiten programma_ini_sigterm programma_ini_alleenlezen programma_ini_vol
        programma_ini_vol_gebruiker programma_ini_geinstalleerd programma_kleur
        programma_sessie_annuleer programma_sessie_sterf
        PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8"
            SKIP_RETURN_CODE 77
            TIMEOUT 120)
endif()
