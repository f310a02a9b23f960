# The folder of one module library: every source file in it but Module.cpp makes the static
# library <name>_code (the module's classes, which its tests link; includes are rooted at the
# project, "herdary/MainUse.h"), and Module.cpp, which defines the exported entry points, makes
# the module library <OUTPUT_NAME>.so in the stage tree (cmake/ModuleLibrary.cmake).
# rabbit_add_module_folder(<name> <OUTPUT_NAME>)
include_guard(GLOBAL)

function(rabbit_add_module_folder name output)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  list(REMOVE_ITEM sources ${dir}/Module.cpp)
  add_library(${name}_code STATIC ${sources} ${headers})
  fw_enable_automoc(${name}_code "${headers}")
  target_include_directories(${name}_code PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_code PUBLIC fw_modules PRIVATE rabbit_warnings)
  rabbit_add_module(${name} SOURCES ${dir}/Module.cpp DEPS ${name}_code OUTPUT_NAME ${output})
endfunction()
