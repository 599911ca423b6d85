# Compiler flags shared by every target of the project.

set(ZINTARO_WARNING_FLAGS
    -Wall
    -Wextra
    -Wpedantic
    -Wundef
    -Wshadow
    -Wformat=2
    -Wnon-virtual-dtor
    -Wold-style-cast
    -Woverloaded-virtual
    -Wcast-qual
    -Wimplicit-fallthrough
    -Wmissing-declarations
)

set(ZINTARO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# zintaro_target_defaults(<target>) gives a target the project's warnings
# (as errors when ZINTARO_WERROR is on), and the sanitizers and the standard
# library's assertions when asked for.
function(zintaro_target_defaults target)
    target_compile_options(${target} PRIVATE ${ZINTARO_WARNING_FLAGS})
    if(ZINTARO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(ZINTARO_SANITIZE)
        target_compile_options(${target} PRIVATE ${ZINTARO_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${ZINTARO_SANITIZER_FLAGS})
    endif()
    if(ZINTARO_STDLIB_ASSERTIONS)
        target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    endif()
endfunction()
