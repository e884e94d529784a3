# Source collection by folder convention: the top level of each src/<folder> is
# engine code, src/<folder>/ui and src/controls are window code. Folders that
# are deliverables of their own stand outside both libraries, and the platform
# layer is a library of its own below the engine, which the deliverables link
# without the engine.
set(VORREL_OWN_DELIVERABLE_FOLDERS scriptlib xlsreader querywizard control viewer)

function(vorrel_collect_engine_sources out)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*)
  set(result)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder} OR folder STREQUAL "controls"
       OR folder STREQUAL "platform" OR folder IN_LIST VORREL_OWN_DELIVERABLE_FOLDERS)
      continue()
    endif()
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(vorrel_collect_window_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/*/ui/*.h
    ${CMAKE_SOURCE_DIR}/src/controls/*.cpp ${CMAKE_SOURCE_DIR}/src/controls/*.h)
  list(FILTER files EXCLUDE REGEX "_main\\.cpp$")
  foreach(folder IN LISTS VORREL_OWN_DELIVERABLE_FOLDERS)
    list(FILTER files EXCLUDE REGEX "/src/${folder}/")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
