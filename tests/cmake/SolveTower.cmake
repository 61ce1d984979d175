# Solves one tower into a fresh folder with corvex-generate --solve: the fixture every suite that
# reads that tower shares. Beside the folder, <folder>.log holds what the tool printed and
# <folder>.solver.log what the solver printed (for its warnings): a stand-in `ccx` first on the
# PATH runs the real solver and keeps a copy of its output.
#   cmake -DTOOL=<corvex-generate> -DOUT=<folder> [-DAREA=<m²>] -P SolveTower.cmake
file(REMOVE_RECURSE "${OUT}" "${OUT}.bin")
file(REMOVE "${OUT}.log" "${OUT}.solver.log")
set(arguments --solve --out "${OUT}")
if(DEFINED AREA)
  list(APPEND arguments --size "${AREA}")
endif()
set(path "$ENV{PATH}")
find_program(solver ccx NO_CACHE)
if(solver)
  file(WRITE "${OUT}.bin/ccx"
       "#!/bin/sh\n'${solver}' \"$@\" > '${OUT}.solver.log' 2>&1\nstatus=$?\ncat '${OUT}.solver.log'\nexit $status\n")
  file(CHMOD "${OUT}.bin/ccx" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(path "${OUT}.bin:${path}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${path}" "${TOOL}" ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE "${OUT}.log" "${output}")
file(REMOVE_RECURSE "${OUT}.bin")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvex-generate ${arguments} ended with ${status}:\n${output}")
endif()
