# Solves one standard size into a fresh folder: the fixture the large towers' suites share.
# cmake -DTOOL=<corvex-generate> -DAREA=<m²> -DOUT=<folder> -P SolveTower.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${TOOL}" --solve --size "${AREA}" --out "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvex-generate --solve --size ${AREA} ended with ${status}")
endif()
