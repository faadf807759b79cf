# pelo_library(<folder> [DEPS <targets>...] [UI_DEPS <targets>...])
# One static library per subsystem folder, sources found by glob so that new
# files need no edit here. A folder without sources yet is an interface target.
#
# The dialogs of an engine folder live in its ui/ subfolder, which becomes a
# library of its own, pelo_<folder>_ui: it may use the dialog toolkit, the
# engine itself may not, so the engines and their fuzz targets link without
# the window system.
function(pelo_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  set(target pelo_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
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

  file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  if(ui_sources)
    add_library(${target}_ui STATIC ${ui_sources})
    target_include_directories(${target}_ui PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target}_ui PUBLIC ${target} pelo_dialogs ${ARG_UI_DEPS})
    set_property(GLOBAL APPEND PROPERTY PELO_UI_LIBRARIES ${target}_ui)
  endif()
endfunction()
