# Modules: a folder each, a static library each, and the modules each may use.
#
#   pancake_module(FOLDER [USES module...] [LINKS lib...] [PRIVATE_LINKS lib...] [EXCLUDE regex])
#
# FOLDER is the module's folder from the source root (platform/physics, kitchen). Its library is named
# after it with / as _ (platform_physics) and links the modules of USES and the libraries of LINKS
# publicly; sources matching EXCLUDE (a program's main) stay out of it. A module may include its own
# headers and those of the modules it uses, directly or through them; pancake_check_layering() adds a step
# before each library's compilation that fails the build on any other include of the source tree, naming
# the file and the include.

function(pancake_module folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "USES;LINKS;PRIVATE_LINKS")
  string(REPLACE "/" "_" target "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  # Files whose names start with browser are the browser build's own.
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/browser[^/]*\\.cpp$")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set(uses)
  foreach(used IN LISTS arg_USES)
    string(REPLACE "/" "_" used_target "${used}")
    list(APPEND uses ${used_target})
  endforeach()
  target_link_libraries(${target} PUBLIC ${uses} ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
  set_property(GLOBAL PROPERTY PANCAKE_USES_${target} ${arg_USES})
  set_property(GLOBAL APPEND PROPERTY PANCAKE_MODULE_FOLDERS ${folder})
endfunction()

# The modules a module may include: itself and every module it uses, directly or through another.
function(pancake_allowed_folders folder out)
  set(allowed ${folder})
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending current)
    string(REPLACE "/" "_" current_target "${current}")
    get_property(uses GLOBAL PROPERTY PANCAKE_USES_${current_target})
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST allowed)
        list(APPEND allowed ${used})
        list(APPEND pending ${used})
      endif()
    endforeach()
  endwhile()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Call after the last pancake_module: each library then waits for the check of its folder's includes.
function(pancake_check_layering)
  set(rules_dir ${CMAKE_BINARY_DIR}/layering)
  get_property(known GLOBAL PROPERTY PANCAKE_MODULE_FOLDERS)
  foreach(folder IN LISTS known)
    string(REPLACE "/" "_" target "${folder}")
    pancake_allowed_folders(${folder} allowed)
    set(rules ${rules_dir}/${target}.cmake)
    file(CONFIGURE OUTPUT ${rules} CONTENT
         "set(MODULE \"${folder}\")\nset(ALLOWED \"${allowed}\")\nset(KNOWN \"${known}\")\n")
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.hpp)
    set(stamp ${rules_dir}/${target}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
              -P ${CMAKE_SOURCE_DIR}/cmake/check_layering.cmake
      DEPENDS ${files} ${rules} ${CMAKE_SOURCE_DIR}/cmake/check_layering.cmake
      COMMENT "Checking the includes of ${folder}"
      VERBATIM)
    add_custom_target(${target}_layering DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layering)
  endforeach()
endfunction()
