# Copies the program's data files that exist into the program folder.
#   cmake -DSRC=<data folder> -DDST=<bin folder> -P copydata.cmake
foreach(name languages.dat varezor.hlp)
  if(EXISTS "${SRC}/${name}")
    file(MAKE_DIRECTORY "${DST}")
    file(COPY_FILE "${SRC}/${name}" "${DST}/${name}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
