# A module library: a shared library that the program loads at run time by file name,
# <OUTPUT_NAME>.so without the "lib" prefix, written to OUTPUT_DIRECTORY (default: beside the
# program in the stage tree). Each module keeps its own copy of the framework: the static
# framework libraries are linked in with their symbols hidden (--exclude-libs,ALL), calls
# inside the library bind to its own copies (-Bsymbolic), and the only exported names are the
# entry points marked QX_MODULE_EXPORT (modules/EntryPoints.h): the version script
# ModuleExports.map keeps every C++ (mangled) name local, also the template instances of the
# standard library that the compiler would otherwise export.
# rabbit_add_module(<name> SOURCES <file>... [DEPS <lib>...] [OUTPUT_NAME <name>]
#                   [OUTPUT_DIRECTORY <folder>])
set(RABBIT_MODULE_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/ModuleExports.map)

function(rabbit_add_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;OUTPUT_DIRECTORY" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME ${name})
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${RABBIT_STAGE_DIR})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/framework)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rabbit_warnings)
  # --no-undefined: a symbol missing from the library fails the build, not the user's load.
  target_link_options(${name} PRIVATE
    LINKER:--exclude-libs,ALL LINKER:-Bsymbolic LINKER:--no-undefined
    LINKER:--version-script=${RABBIT_MODULE_EXPORTS})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${RABBIT_MODULE_EXPORTS})
endfunction()
