# The include check on a small tree of an engine and a game module, as the build runs it for each module:
#
#   cmake -DCHECK=<cmake/check_layering.cmake> -DWORK=<scratch folder> -P layering_check_test.cmake
#
# Clean files pass; a game include in an engine file, or an include of a folder that is no module, fails
# and names the file and the include.
cmake_minimum_required(VERSION 3.25)

set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${tree}/engine/clock.hpp "#pragma once\n")
file(WRITE ${tree}/engine/clock.cpp "#include \"engine/clock.hpp\"\n\n#include <vector>\n")
file(WRITE ${tree}/game/pancake.hpp "#pragma once\n#include \"engine/clock.hpp\"\n")
file(WRITE ${tree}/tests/support/harness.hpp "#pragma once\n")
file(WRITE ${WORK}/engine.cmake "set(MODULE engine)\nset(ALLOWED engine)\nset(KNOWN \"engine;game\")\n")
file(WRITE ${WORK}/game.cmake "set(MODULE game)\nset(ALLOWED \"game;engine\")\nset(KNOWN \"engine;game\")\n")

set(failures)
function(expect module outcome text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${WORK}/${module}.cmake -DSOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(outcome STREQUAL "passes" AND NOT result EQUAL 0)
    list(APPEND failures "${module} should pass: ${said}")
  elseif(outcome STREQUAL "fails" AND result EQUAL 0)
    list(APPEND failures "${module} should fail")
  elseif(NOT said MATCHES "${text}")
    list(APPEND failures "${module}: expected '${text}' in: ${said}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

expect(engine passes "")
expect(game passes "")

file(APPEND ${tree}/engine/clock.cpp "#include \"game/pancake.hpp\"\n")
expect(engine fails "engine/clock.cpp includes \"game/pancake.hpp\": engine may not use game")

file(WRITE ${tree}/game/pancake.cpp "#include \"tests/support/harness.hpp\"\n")
expect(game fails "game/pancake.cpp includes \"tests/support/harness.hpp\", which belongs to no module")

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
