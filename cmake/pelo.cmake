# pelo_library(<folder> [DEPS <targets>...])
# One static library per subsystem folder, sources found by glob so that new
# files need no edit here. A folder without sources yet is an interface target.
function(pelo_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target pelo_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(pelo::${folder} ALIAS ${target})
endfunction()
