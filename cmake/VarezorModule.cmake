# Headers are included as "folder/header.h". Each target reaches the folders
# it may use through a directory of its own that holds one link per folder it
# exposes; usage requirements carry those directories only along link edges.
# So a lower layer that includes a header of a higher one (engine/ including a
# window header, say) fails to compile instead of building by accident.
#
#   varezor_expose(TARGET varezor_engine FOLDER engine)
#   varezor_expose(TARGET test_engine FOLDER tests/engine PRIVATE)
function(varezor_expose)
  cmake_parse_arguments(X "PRIVATE" "TARGET;FOLDER" "" ${ARGN})
  if(NOT X_TARGET OR NOT X_FOLDER)
    message(FATAL_ERROR "varezor_expose needs TARGET and FOLDER")
  endif()
  set(source ${PROJECT_SOURCE_DIR}/${X_FOLDER})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "varezor_expose: no folder ${X_FOLDER}")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${X_TARGET})
  set(link ${root}/${X_FOLDER})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${X_TARGET} TYPE)
  if(X_PRIVATE OR type STREQUAL "EXECUTABLE")
    target_include_directories(${X_TARGET} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${X_TARGET} INTERFACE ${root})
  else()
    target_include_directories(${X_TARGET} PUBLIC ${root})
  endif()
endfunction()
