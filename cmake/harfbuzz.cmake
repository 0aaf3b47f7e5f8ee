# HarfBuzz, the text shaper of the exact Arabic text: Debian's libharfbuzz-dev
# natively, a static build of Debian's source for each Windows target
# (tools/deps/build-harfbuzz.sh, which ./build runs). Target: vellora_harfbuzz.
if(TARGET vellora_harfbuzz)
    return()
endif()
if(WIN32)
    set(VELLORA_HARFBUZZ_DIR "${CMAKE_SOURCE_DIR}/out/deps/${CMAKE_SYSTEM_PROCESSOR}" CACHE PATH
        "HarfBuzz built for this target (include/harfbuzz and lib/)")
    if(NOT EXISTS "${VELLORA_HARFBUZZ_DIR}/lib/libharfbuzz.a")
        message(FATAL_ERROR "No HarfBuzz in ${VELLORA_HARFBUZZ_DIR}: run tools/deps/build-harfbuzz.sh")
    endif()
    add_library(vellora_harfbuzz STATIC IMPORTED GLOBAL)
    set_target_properties(vellora_harfbuzz PROPERTIES
        IMPORTED_LOCATION "${VELLORA_HARFBUZZ_DIR}/lib/libharfbuzz.a"
        INTERFACE_INCLUDE_DIRECTORIES "${VELLORA_HARFBUZZ_DIR}/include/harfbuzz")
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VELLORA_HB REQUIRED IMPORTED_TARGET GLOBAL harfbuzz)
    add_library(vellora_harfbuzz INTERFACE IMPORTED GLOBAL)
    set_target_properties(vellora_harfbuzz PROPERTIES INTERFACE_LINK_LIBRARIES PkgConfig::VELLORA_HB)
endif()
