# The whole game, seeded: a headless autoplay run whose printed output is the digest of the play (each
# customer's order, what was served, the verdicts, the payouts, the purchases and the balance).
#
#   cmake -DGAME=<pancake-diner> -DWORK=<folder> -DMODE=run -DRUN=<name> -P autoplay_digest.cmake
#       plays the run in its own data directory and keeps its output as WORK/<name>.txt
#   cmake -DWORK=<folder> -DMODE=same -P autoplay_digest.cmake
#       fails unless runs a and b printed the same
#   cmake -DWORK=<folder> -DMODE=stored -P autoplay_digest.cmake
#       fails unless run a printed what the stored digest holds
#   cmake -DGAME=<pancake-diner> -DWORK=<folder> -DMODE=update -P autoplay_digest.cmake
#       plays the run and makes its output the stored digest (scripts/update-autoplay-digest)
cmake_minimum_required(VERSION 3.25)

set(stored ${CMAKE_CURRENT_LIST_DIR}/autoplay-digest.txt)
set(game_options --headless --mute --seed 7 --autoplay 6)

function(play name)
  set(data ${WORK}/${name}-data)
  file(REMOVE_RECURSE ${data})
  execute_process(COMMAND ${GAME} ${game_options} --data-dir ${data}
                  OUTPUT_FILE ${WORK}/${name}.txt ERROR_VARIABLE log RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(LENGTH "${log}" length)
    math(EXPR from "${length} - 2000")
    if(from GREATER 0)
      string(SUBSTRING "${log}" ${from} -1 log)
    endif()
    list(JOIN game_options " " shown)
    message(FATAL_ERROR "${GAME} ${shown} exited with ${result}; the end of its log:\n${log}")
  endif()
endfunction()

# The first line where two outputs differ, for the failure message.
function(first_difference a b out)
  file(STRINGS ${a} lines_a)
  file(STRINGS ${b} lines_b)
  list(LENGTH lines_a count_a)
  list(LENGTH lines_b count_b)
  set(line 0)
  while(line LESS count_a AND line LESS count_b)
    list(GET lines_a ${line} text_a)
    list(GET lines_b ${line} text_b)
    if(NOT text_a STREQUAL text_b)
      math(EXPR number "${line} + 1")
      set(${out} "line ${number}:\n  ${text_a}\nagainst\n  ${text_b}" PARENT_SCOPE)
      return()
    endif()
    math(EXPR line "${line} + 1")
  endwhile()
  set(${out} "one has ${count_a} lines, the other ${count_b}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "run")
  file(MAKE_DIRECTORY ${WORK})
  play(${RUN})
elseif(MODE STREQUAL "same")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.txt ${WORK}/b.txt RESULT_VARIABLE differ)
  if(differ)
    first_difference(${WORK}/a.txt ${WORK}/b.txt where)
    message(FATAL_ERROR "Two runs with the same seed played differently, at ${where}")
  endif()
elseif(MODE STREQUAL "stored")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${stored} ${WORK}/a.txt RESULT_VARIABLE differ)
  if(differ)
    first_difference(${stored} ${WORK}/a.txt where)
    message(FATAL_ERROR "The seeded autoplay no longer plays as the stored digest says, at ${where}\n"
                        "(stored first). When play was meant to change, refresh it with "
                        "scripts/update-autoplay-digest and commit tests/determinism/autoplay-digest.txt.")
  endif()
elseif(MODE STREQUAL "update")
  file(MAKE_DIRECTORY ${WORK})
  play(update)
  file(COPY_FILE ${WORK}/update.txt ${stored})
  list(JOIN game_options " " shown)
  message(STATUS "Stored the digest of ${GAME} ${shown} in ${stored}")
else()
  message(FATAL_ERROR "MODE must be run, same, stored or update")
endif()
