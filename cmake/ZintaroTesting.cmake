# zintaro_add_test(<name> SOURCES <files...> LIBS <targets...> [WIDGETS] [ENVIRONMENT <VAR=value...>]
#                  [LAUNCHER <command...>])
#
# Builds one QtTest executable and registers it with CTest under <name>.
# WIDGETS tests run on the offscreen platform, so they need no display.
# With LAUNCHER the test runs as `<command...> <executable>`, for a command
# that sets up what the test needs around it (a private X server).
function(zintaro_add_test name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS;ENVIRONMENT;LAUNCHER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    zintaro_target_defaults(${name})
    add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
    set(env ${ARG_ENVIRONMENT} "LC_ALL=C.UTF-8" "QT_LOGGING_RULES=qt.qpa.*=false")
    if(ARG_WIDGETS)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(ZINTARO_SANITIZE)
        list(APPEND env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()
