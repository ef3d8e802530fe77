add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-overloaded-virtual -fno-semantic-interposition)

# Compiles a target with the shared precompiled header.
function(wz_use_precompiled_header target)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()

# Lists the sources, headers and resources below a folder.
function(wz_glob_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# wz_add_library(<name> FOLDER <sources> INCLUDE_ROOT <folder that include paths start at> [EXCLUDE <regex>])
function(wz_add_library name)
    cmake_parse_arguments(ARG "" "FOLDER;INCLUDE_ROOT;EXCLUDE" "" ${ARGN})
    wz_glob_sources(sources ${ARG_FOLDER})
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${ARG_EXCLUDE})
    endif()
    add_library(${name} SHARED ${sources} ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON LINKER_LANGUAGE CXX LINK_DEPENDS_NO_SHARED ON)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${ARG_INCLUDE_ROOT}>)
    target_compile_features(${name} PUBLIC cxx_std_20)
    add_library(WZRenderBase::${name} ALIAS ${name})
    wz_use_precompiled_header(${name})
endfunction()
