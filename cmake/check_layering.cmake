# Fails when a file of a module includes a header of the source tree that its module may not use.
#
#   cmake -DRULES=<rules file> -DSOURCE_DIR=<source root> [-DSTAMP=<file touched on success>] -P check_layering.cmake
#
# The rules file sets MODULE (the module's folder), ALLOWED (the folders it may include from, itself among
# them) and KNOWN (every module's folder); pancake_check_layering() in modules.cmake writes one per module.

cmake_minimum_required(VERSION 3.25)
include(${RULES})

file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${MODULE}/*.cpp ${SOURCE_DIR}/${MODULE}/*.hpp)
set(problems)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(folder "${header}" DIRECTORY)
    if(folder STREQUAL "" OR folder IN_LIST ALLOWED)
      continue()
    endif()
    if(folder IN_LIST KNOWN)
      list(APPEND problems "${file} includes \"${header}\": ${MODULE} may not use ${folder}")
    elseif(EXISTS ${SOURCE_DIR}/${header})
      list(APPEND problems "${file} includes \"${header}\", which belongs to no module")
    endif()
  endforeach()
endforeach()

if(problems)
  list(REMOVE_ITEM ALLOWED ${MODULE})
  if(ALLOWED)
    list(JOIN ALLOWED ", " uses)
  else()
    set(uses "no other module")
  endif()
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "Layering: ${MODULE} may use ${uses} (see CMakeLists.txt)\n  ${report}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
