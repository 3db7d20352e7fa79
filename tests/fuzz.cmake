# The fuzzers: libFuzzer over what the clock reads from outside, each with a seed corpus
# in the tree (tests/NAME_corpus). A run writes the inputs it finds into the first folder
# it is given: give it one of its own, never the seeds. bench/README.md has the commands
# of long runs and their figures.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KLOK_FUZZ needs clang for libFuzzer (-DCMAKE_CXX_COMPILER=clang++)")
endif()

# klok_fuzzer(NAME LIBRARY SECONDS): the fuzzer NAME over LIBRARY, whose coverage is what
# guides it, and a short run of SECONDS in the suite. The long ones, which explore, are in
# bench/README.md; the suite's run has a fixed seed, so that what fails in it fails again
# on the next run.
function(klok_fuzzer naam bibliotheek seconden)
    target_compile_options(${bibliotheek} PRIVATE -fsanitize=fuzzer-no-link)
    add_executable(${naam} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${naam}.cpp)
    target_link_libraries(${naam} PRIVATE ${bibliotheek} klok_warnings)
    target_compile_options(${naam} PRIVATE -fsanitize=fuzzer)
    target_link_options(${naam} PRIVATE -fsanitize=fuzzer)
    if(BUILD_TESTING)
        add_test(NAME ${naam}_kort
                 COMMAND bash -c "rm -rf \"$2\" && mkdir -p \"$2\" && exec \"$1\" \
-max_total_time=${seconden} -seed=1 -timeout=10 -print_final_stats=1 \"$2\" \"$3\""
                         ${naam} $<TARGET_FILE:${naam}> ${CMAKE_BINARY_DIR}/${naam}_werk
                         ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${naam}_corpus)
        set_tests_properties(${naam}_kort PROPERTIES TIMEOUT 300
                             ENVIRONMENT "${klok_sanitizer_omgeving}")
    endif()
endfunction()

# The settings file editor.
klok_fuzzer(fuzz_ini klok_ini 45)
# What the clock in the network reads from outside (a page's messages, the place to
# listen, an Origin header) and the lock-out's bookkeeping.
if(KLOK_WEB)
    klok_fuzzer(fuzz_web klok_webregels 30)
endif()
