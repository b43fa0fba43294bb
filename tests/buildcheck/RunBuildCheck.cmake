# Runs the build check made by CMakeLists.txt beside it: configures the small project, builds
# every case in one go and compares what compiled with what should.
set(failures "")

# A quoted include is first looked up beside the including file; one that does not name its
# path from the repository root ("../render/Mesh.h", "Mesh.h") would get past the include roots.
foreach(folder engine framework game)
  file(GLOB_RECURSE files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      if(NOT line MATCHES "\"(engine|framework|game)/")
        file(RELATIVE_PATH shown ${SOURCE} ${file})
        string(APPEND failures "${shown}: '${line}' does not name its path from the root\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# From scratch every time, so nothing of an earlier run stands in for this one.
file(REMOVE_RECURSE ${PROJECT}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${PROJECT}/build -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The build check project does not configure:\n${log}")
endif()

set(targets "")
foreach(entry ${CASES})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(APPEND targets ${name})
endforeach()
# Keep going past failures: most cases are meant to fail.
set(keepGoing -k)
if(GENERATOR MATCHES "Ninja")
  set(keepGoing -k 0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${PROJECT}/build --target ${targets} -j4 --
  ${keepGoing} OUTPUT_VARIABLE log ERROR_VARIABLE log)

foreach(entry ${CASES})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 target)
  list(GET fields 2 header)
  list(GET fields 3 expected)
  string(FIND "${log}" "${name}.cpp:" at)
  string(FIND "${log}" "${name}.cpp:1:10: fatal error: ${header}: No such file or directory" unseen)
  if(expected STREQUAL "builds" AND NOT at EQUAL -1)
    string(APPEND failures "${name}: ${target} may include ${header}, but it does not compile\n")
  elseif(expected STREQUAL "fails" AND at EQUAL -1)
    string(APPEND failures "${name}: ${target} must not reach ${header}, but it compiles\n")
  elseif(expected STREQUAL "fails" AND unseen EQUAL -1)
    string(APPEND failures "${name}: fails, but not because ${header} is out of reach\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layers do not hold:\n${failures}\nBuild output:\n${log}")
endif()
message(STATUS "Every layer reaches what it links and nothing else")
