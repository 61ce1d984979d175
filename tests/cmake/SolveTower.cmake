# Solves one tower into a fresh folder with corvex-generate --solve: the fixture every suite that
# reads that tower shares. Beside the folder, <folder>.log holds what the tool printed and
# <folder>.solver.log what the solver printed (for its warnings): a stand-in `ccx` first on the
# PATH runs the real solver and keeps a copy of its output, one per deck (the decks may be solved
# side by side), put together at the end.
#   cmake -DTOOL=<corvex-generate> -DOUT=<folder> [-DAREA=<m²>] [-DBASIS=<design-basis file>] -P SolveTower.cmake
file(REMOVE_RECURSE "${OUT}" "${OUT}.bin")
file(REMOVE "${OUT}.log" "${OUT}.solver.log")
file(GLOB earlier "${OUT}.*.solver.log")
if(earlier)
  file(REMOVE ${earlier})
endif()
set(arguments --solve --out "${OUT}")
if(DEFINED AREA)
  list(APPEND arguments --size "${AREA}")
endif()
if(DEFINED BASIS)
  list(APPEND arguments --design-basis "${BASIS}")
endif()
set(path "$ENV{PATH}")
find_program(solver ccx NO_CACHE)
if(solver)
  file(WRITE "${OUT}.bin/ccx"
       "#!/bin/sh\nlog='${OUT}.'\"$2\"'.solver.log'\n'${solver}' \"$@\" > \"$log\" 2>&1\nstatus=$?\ncat \"$log\"\nexit $status\n")
  file(CHMOD "${OUT}.bin/ccx" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(path "${OUT}.bin:${path}")
endif()
# Without a runtime folder, as on a server: the tool still prints only its own lines.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR "PATH=${path}" "${TOOL}" ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE "${OUT}.log" "${output}")
file(REMOVE_RECURSE "${OUT}.bin")
file(GLOB logs "${OUT}.*.solver.log")
list(SORT logs)
foreach(log IN LISTS logs)
  file(READ "${log}" text)
  file(APPEND "${OUT}.solver.log" "${text}")
  file(REMOVE "${log}")
endforeach()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvex-generate ${arguments} ended with ${status}:\n${output}")
endif()
