# cmake -DLIB=<library> -DEXPECTED=<name;name;...> -P CheckExports.cmake
# Fails unless the library's dynamic symbol table defines exactly the names
# expected: a driver library shows its exports and nothing else.
execute_process(COMMAND nm -D --defined-only "${LIB}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TtWwDdBbRrVvi] [^\n]+" lines "${out}")
set(found "")
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-f]+ . " "" name "${line}")
  list(APPEND found "${name}")
endforeach()
list(SORT found)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected: ${expected}")
endif()
