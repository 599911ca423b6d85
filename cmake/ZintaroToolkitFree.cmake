# zintaro_toolkit_free_sources(<out> <dir>): every .h and .cpp under <dir>, for
# a library that both front ends share. A Qt include in any of them stops the
# configuration, so the build, not a reviewer, keeps such code free of the
# toolkit.
function(zintaro_toolkit_free_sources out dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
        if(qt_includes)
            message(FATAL_ERROR "${source} must not use Qt, but has: ${qt_includes}")
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
