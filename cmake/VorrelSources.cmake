# Source collection by folder convention: src/engine/<subsystem> is engine
# code, src/windows/<subsystem> window code. The platform layer is a library
# of its own below the engine, which the deliverables link without the engine;
# the deliverables, each in a folder of its own under src/, stand outside both
# libraries.

function(vorrel_collect_engine_sources out)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src/engine ${CMAKE_SOURCE_DIR}/src/engine/*)
  set(result)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/engine/${folder} OR folder STREQUAL "platform")
      continue()
    endif()
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/engine/${folder}/*.h)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(vorrel_collect_window_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/windows/*.cpp ${CMAKE_SOURCE_DIR}/src/windows/*.h)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
