# Generates the content a second time into another folder and checks that every file has
# the same bytes as the first time: the same sources give the same content.
# cmake -DGENERATOR=fondarel-content -DFIRST=DIR -DSECOND=DIR -P SameBytes.cmake
file(REMOVE_RECURSE ${SECOND})
execute_process(COMMAND ${GENERATOR} ${SECOND} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the second generation failed (${status}): ${errors}")
endif()
foreach(name Config.xml Fondarel.pak Locale.pak play.url)
  if(NOT EXISTS ${FIRST}/${name})
    message(FATAL_ERROR "${FIRST}/${name} was not generated")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST}/${name} ${SECOND}/${name}
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(SEND_ERROR "${name} differs between two generations")
  endif()
endforeach()
file(GLOB second_files RELATIVE ${SECOND} ${SECOND}/*)
file(GLOB first_files RELATIVE ${FIRST} ${FIRST}/*)
if(NOT first_files STREQUAL second_files)
  message(SEND_ERROR "the two generations wrote different files: ${first_files} / ${second_files}")
endif()
file(REMOVE_RECURSE ${SECOND})
