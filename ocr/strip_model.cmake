# Writes the recognition model MODEL without its word list to OUT, with
# combine_tessdata (COMBINE): its readings are taken only for their accents,
# and the list (nearly all of its 89 MB) would only slow every start.
get_filename_component(out_dir ${OUT} DIRECTORY)
get_filename_component(name ${MODEL} NAME_WE)
set(parts ${out_dir}/${name}.parts)
file(REMOVE_RECURSE ${parts})
file(MAKE_DIRECTORY ${parts})
execute_process(COMMAND ${COMBINE} -u ${MODEL} ${parts}/${name}. RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS ${parts}/${name}.lstm)
  message(FATAL_ERROR "cannot unpack ${MODEL}")
endif()
file(REMOVE ${parts}/${name}.lstm-word-dawg)
execute_process(COMMAND ${COMBINE} ${parts}/${name}. RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot pack ${name} without its word list")
endif()
file(RENAME ${parts}/${name}.traineddata ${OUT})
file(REMOVE_RECURSE ${parts})
