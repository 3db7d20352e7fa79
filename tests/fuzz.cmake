# fuzz_ini: libFuzzer over the settings file editor, with a seed corpus in the tree.
# A run writes the inputs it finds into the first folder it is given: give it one of its
# own, never the seeds. bench/README.md has the command of a long run and its figures.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KLOK_FUZZ needs clang for libFuzzer (-DCMAKE_CXX_COMPILER=clang++)")
endif()

# Coverage in the code under test is what guides the fuzzer.
target_compile_options(klok_ini PRIVATE -fsanitize=fuzzer-no-link)
add_executable(fuzz_ini ${CMAKE_CURRENT_LIST_DIR}/fuzz_ini.cpp)
target_link_libraries(fuzz_ini PRIVATE klok_ini klok_warnings)
target_compile_options(fuzz_ini PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_ini PRIVATE -fsanitize=fuzzer)

# A short run in the suite; the long ones, which explore, are in bench/README.md. The
# suite's run has a fixed seed, so that what fails in it fails again on the next run.
if(BUILD_TESTING)
    add_test(NAME fuzz_ini_kort
             COMMAND bash -c [[rm -rf "$2" && mkdir -p "$2" && exec "$1" -max_total_time=45 \
-seed=1 -timeout=10 -print_final_stats=1 "$2" "$3"]] fuzz_ini $<TARGET_FILE:fuzz_ini>
                     ${CMAKE_BINARY_DIR}/fuzz_ini_werk ${CMAKE_CURRENT_LIST_DIR}/fuzz_ini_corpus)
    set_tests_properties(fuzz_ini_kort PROPERTIES TIMEOUT 300
                         ENVIRONMENT "${klok_sanitizer_omgeving}")
endif()

# fuzz_web: libFuzzer over what the clock in the network reads from outside (a page's
# messages, the place to listen, an Origin header) and over the lock-out's bookkeeping.
if(KLOK_WEB)
    target_compile_options(klok_webregels PRIVATE -fsanitize=fuzzer-no-link)
    add_executable(fuzz_web ${CMAKE_CURRENT_LIST_DIR}/fuzz_web.cpp)
    target_link_libraries(fuzz_web PRIVATE klok_webregels klok_warnings)
    target_compile_options(fuzz_web PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_web PRIVATE -fsanitize=fuzzer)
    if(BUILD_TESTING)
        add_test(NAME fuzz_web_kort
                 COMMAND bash -c [[rm -rf "$2" && mkdir -p "$2" && exec "$1" -max_total_time=30 \
-seed=1 -timeout=10 -print_final_stats=1 "$2" "$3"]] fuzz_web $<TARGET_FILE:fuzz_web>
                         ${CMAKE_BINARY_DIR}/fuzz_web_werk ${CMAKE_CURRENT_LIST_DIR}/fuzz_web_corpus)
        set_tests_properties(fuzz_web_kort PROPERTIES TIMEOUT 300
                             ENVIRONMENT "${klok_sanitizer_omgeving}")
    endif()
endif()
