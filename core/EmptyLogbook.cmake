# vumo_empty_logbook(TARGET <name> MAKER <target> SCHEMA <file> TEMPLATE <file> PROGRAM_TEMPLATE <file>)
#
# The empty logbook database: the program itself never creates tables, so the
# build delivers one. Both files are the build's own, made again from the
# schema whenever the schema or its maker changes:
# - TEMPLATE is what tests and tools copy;
# - PROGRAM_TEMPLATE, in the program folder, is what the program copies into
#   the diver's data folder on the first start that finds no logbook there.
# The diver's logbook is never a file of the build: no rule names, makes or
# writes a dives.mdb, so one that an earlier build left in the program folder
# stays exactly as it is until the program has copied it.
function(vumo_empty_logbook)
  cmake_parse_arguments(L "" "TARGET;MAKER;SCHEMA;TEMPLATE;PROGRAM_TEMPLATE" "" ${ARGN})
  foreach(file IN ITEMS "${L_TEMPLATE}" "${L_PROGRAM_TEMPLATE}")
    get_filename_component(folder "${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    add_custom_command(
      OUTPUT "${file}"
      COMMAND ${L_MAKER} "${L_SCHEMA}" "${file}"
      DEPENDS ${L_MAKER} "${L_SCHEMA}"
      COMMENT "Making the empty logbook ${file}"
      VERBATIM)
  endforeach()
  add_custom_target(${L_TARGET} ALL DEPENDS "${L_TEMPLATE}" "${L_PROGRAM_TEMPLATE}")
endfunction()
