# vumo_empty_logbook(TARGET <name> MAKER <target> SCHEMA <file> TEMPLATE <file> LOGBOOK <file>)
#
# The empty logbook database: the program itself never creates tables, so the
# build delivers one beside it. Two files, two rules:
# - TEMPLATE, a file of the build's own (tests copy it), is made again from the
#   schema whenever the schema or its maker changes;
# - LOGBOOK, dives.mdb in the program folder, is the diver's logbook as soon as
#   the program has run once: it is made only where no file of that name
#   exists, and never replaced, truncated or rewritten, whatever its schema (the
#   program upgrades an older logbook itself at start-up). Its target runs at
#   every build, so a deleted logbook comes back empty; the maker leaves an
#   existing file alone and says nothing.
function(vumo_empty_logbook)
  cmake_parse_arguments(L "" "TARGET;MAKER;SCHEMA;TEMPLATE;LOGBOOK" "" ${ARGN})
  get_filename_component(template_dir "${L_TEMPLATE}" DIRECTORY)
  file(MAKE_DIRECTORY "${template_dir}")
  add_custom_command(
    OUTPUT "${L_TEMPLATE}"
    COMMAND ${L_MAKER} "${L_SCHEMA}" "${L_TEMPLATE}"
    DEPENDS ${L_MAKER} "${L_SCHEMA}"
    COMMENT "Making the empty logbook template"
    VERBATIM)
  add_custom_target(${L_TARGET} ALL
    COMMAND ${L_MAKER} --if-missing "${L_SCHEMA}" "${L_LOGBOOK}"
    DEPENDS "${L_TEMPLATE}"
    VERBATIM)
endfunction()
