# The real sound backend, heard through a private sound server with a null sink.
# klok_test runs a program bare; this one needs geluid_server.sh in front of it, which
# starts the server, runs the test and always takes the server down again. The tests
# that need a server to come and go start more of them through the same script. The test
# records the sink's monitor with libpulse-simple. It runs alone: it listens in real
# time, and tests running beside it could hold up the moment a tone returns.
if(UNIX AND NOT APPLE)
    pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)

    add_executable(tst_geluid ${CMAKE_CURRENT_LIST_DIR}/tst_geluid.cpp)
    target_link_libraries(tst_geluid PRIVATE Qt6::Test klok_warnings klok_toon PkgConfig::PULSE_SIMPLE)
    add_test(NAME tst_geluid
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/geluid_server.sh $<TARGET_FILE:tst_geluid>)
    set_tests_properties(tst_geluid PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8"
        TIMEOUT 120
        RUN_SERIAL TRUE)
endif()
